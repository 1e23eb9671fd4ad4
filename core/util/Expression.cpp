#include "core/util/Expression.h"

namespace corvalin {

namespace {
std::shared_ptr<Expression> Make() { return std::make_shared<Expression>(); }
}  // namespace

std::shared_ptr<const Expression> Expression::Constant(double value) {
    auto e = Make();
    e->_kind = Kind::Constant;
    e->_value = value;
    return e;
}

std::shared_ptr<const Expression> Expression::Add(std::shared_ptr<const Expression> left,
                                                  std::shared_ptr<const Expression> right) {
    auto e = Make();
    e->_kind = Kind::Add;
    e->_left = std::move(left);
    e->_right = std::move(right);
    return e;
}

std::shared_ptr<const Expression> Expression::Negate(std::shared_ptr<const Expression> operand) {
    auto e = Make();
    e->_kind = Kind::Negate;
    e->_left = std::move(operand);
    return e;
}

std::shared_ptr<const Expression> Expression::Multiply(std::shared_ptr<const Expression> left,
                                                       std::shared_ptr<const Expression> right) {
    auto e = Make();
    e->_kind = Kind::Multiply;
    e->_left = std::move(left);
    e->_right = std::move(right);
    return e;
}

std::shared_ptr<const Expression> Expression::Divide(std::shared_ptr<const Expression> left,
                                                     std::shared_ptr<const Expression> right) {
    auto e = Make();
    e->_kind = Kind::Divide;
    e->_left = std::move(left);
    e->_right = std::move(right);
    return e;
}

double Expression::Evaluate() const {
    switch (_kind) {
        case Kind::Constant: return _value;
        case Kind::Add: return _left->Evaluate() + _right->Evaluate();
        case Kind::Negate: return -_left->Evaluate();
        case Kind::Multiply: return _left->Evaluate() * _right->Evaluate();
        case Kind::Divide: return _left->Evaluate() / _right->Evaluate();
    }
    return 0;
}

}  // namespace corvalin
