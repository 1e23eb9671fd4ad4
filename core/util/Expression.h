// An arithmetic expression tree over doubles: constant, add, negate, multiply, divide. Made by
// StringExtensions::ParseExpression; callers evaluate it. Immutable; any thread.
#pragma once

#include <memory>

namespace corvalin {

// A node owns its operands through shared pointers to const, so one subtree can serve several
// parents without copying.
class Expression {
public:
    // Subtraction has no kind of its own; it can be expressed as adding a negated operand.
    enum class Kind { Constant, Add, Negate, Multiply, Divide };

    static std::shared_ptr<const Expression> Constant(double value);
    static std::shared_ptr<const Expression> Add(std::shared_ptr<const Expression> left,
                                                 std::shared_ptr<const Expression> right);
    static std::shared_ptr<const Expression> Negate(std::shared_ptr<const Expression> operand);
    static std::shared_ptr<const Expression> Multiply(std::shared_ptr<const Expression> left,
                                                      std::shared_ptr<const Expression> right);
    static std::shared_ptr<const Expression> Divide(std::shared_ptr<const Expression> left,
                                                    std::shared_ptr<const Expression> right);

    Kind kind() const { return _kind; }
    double Evaluate() const;

private:
    // The factories above all go through here, passing 0 or null for the fields their kind does
    // not use.
    static std::shared_ptr<const Expression> Node(Kind kind, double value, std::shared_ptr<const Expression> left,
                                                  std::shared_ptr<const Expression> right);

    // A default-made node is the constant 0.
    Kind _kind = Kind::Constant;
    // Read only for Constant.
    double _value = 0;
    // Also holds the single operand of Negate; null for Constant.
    std::shared_ptr<const Expression> _left;
    // The divisor in Divide; null for Constant and Negate.
    std::shared_ptr<const Expression> _right;
};

}  // namespace corvalin
