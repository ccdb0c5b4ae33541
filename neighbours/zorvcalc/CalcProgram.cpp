#include "neighbours/zorvcalc/CalcProgram.h"

#include <cmath>
#include <limits>

namespace {

// x / 0 without relying on the compiler's treatment of a zero divisor.
double DivideByZero(double dividend, double divisor)
{
    if (dividend == 0.0 || std::isnan(dividend)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const bool negative = std::signbit(dividend) != std::signbit(divisor);
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

}  // namespace

void CCalcProgram::PushNumber(double value)
{
    m_steps.push_back({number, add, value, 0});
}

void CCalcProgram::PushReference(SReference ref)
{
    m_references.push_back(std::move(ref));
    m_steps.push_back({reference, add, 0.0, m_references.size() - 1});
}

void CCalcProgram::PushOperation(Operation op)
{
    m_steps.push_back({operation, op, 0.0, 0});
}

double CCalcProgram::Apply(Operation op, double left, double right)
{
    switch (op) {
    case add: return left + right;
    case subtract: return left - right;
    case multiply: return left * right;
    case divide: return right == 0.0 ? DivideByZero(left, right) : left / right;
    case negate: return -right;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

bool CCalcProgram::Evaluate(const Fetch& fetch, double& result, std::string& error) const
{
    std::vector<double> values(m_references.size(), 0.0);
    for (std::size_t i = 0; i < m_references.size(); ++i) {
        const std::int32_t answer = fetch(m_references[i], values[i]);
        if (answer != 0) {
            error = "Unable to get the value of \"" + m_references[i].text + "\": the price callback returned " +
                    std::to_string(answer);
            return false;
        }
    }
    std::vector<double> stack;
    for (const SStep& step : m_steps) {
        if (step.kind == number) {
            stack.push_back(step.number);
        } else if (step.kind == reference) {
            stack.push_back(values[step.reference]);
        } else {
            const std::size_t operands = step.operation == negate ? 1 : 2;
            if (stack.size() < operands) {
                error = "The formula is incomplete";
                return false;
            }
            const double right = stack.back();
            stack.pop_back();
            double left = 0.0;
            if (operands == 2) {
                left = stack.back();
                stack.pop_back();
            }
            stack.push_back(Apply(step.operation, left, right));
        }
    }
    if (stack.size() != 1) {
        error = "The formula is incomplete";
        return false;
    }
    result = stack.back();
    return true;
}
