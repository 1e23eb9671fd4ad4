/*
 * Builds expression nodes through one private factory and computes their value by recursion from
 * the root. For example, 2 - 3 * 4 can be built as Add(2, Negate(Multiply(3, 4))), which evaluates
 * to 2 + -12 = -10.
 */
#include "core/util/Expression.h"

namespace corvalin {

std::shared_ptr<const Expression> Expression::Node(Kind kind, double value, std::shared_ptr<const Expression> left,
                                                   std::shared_ptr<const Expression> right) {
    // Filled in while still mutable; callers receive it only as a pointer to const.
    auto e = std::make_shared<Expression>();
    e->_kind = kind;
    e->_value = value;
    e->_left = std::move(left);
    e->_right = std::move(right);
    return e;
}

std::shared_ptr<const Expression> Expression::Constant(double value) { return Node(Kind::Constant, value, nullptr, nullptr); }

std::shared_ptr<const Expression> Expression::Add(std::shared_ptr<const Expression> left,
                                                  std::shared_ptr<const Expression> right) {
    return Node(Kind::Add, 0, std::move(left), std::move(right));
}

std::shared_ptr<const Expression> Expression::Negate(std::shared_ptr<const Expression> operand) {
    return Node(Kind::Negate, 0, std::move(operand), nullptr);
}

std::shared_ptr<const Expression> Expression::Multiply(std::shared_ptr<const Expression> left,
                                                       std::shared_ptr<const Expression> right) {
    return Node(Kind::Multiply, 0, std::move(left), std::move(right));
}

std::shared_ptr<const Expression> Expression::Divide(std::shared_ptr<const Expression> left,
                                                     std::shared_ptr<const Expression> right) {
    return Node(Kind::Divide, 0, std::move(left), std::move(right));
}

// Nothing is cached, so each call walks the whole tree, as deep in recursion as the tree is high.
// Operands are dereferenced unchecked and must not be null.
double Expression::Evaluate() const {
    switch (_kind) {
        case Kind::Constant: return _value;
        case Kind::Add: return _left->Evaluate() + _right->Evaluate();
        case Kind::Negate: return -_left->Evaluate();
        case Kind::Multiply: return _left->Evaluate() * _right->Evaluate();
        // Plain double division: a zero divisor gives an infinity or NaN and throws nothing.
        case Kind::Divide: return _left->Evaluate() / _right->Evaluate();
    }
    // Reached only if the kind is none of the enumerators.
    return 0;
}

}  // namespace corvalin
