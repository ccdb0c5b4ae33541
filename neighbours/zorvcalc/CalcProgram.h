#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A parsed formula: its references in text order and the arithmetic over them in postfix
// order. Evaluation first asks for every reference's value, then computes, so a failing
// reference stops the formula before any arithmetic.
class CCalcProgram {
public:
    struct SReference {
        std::string symbol;
        std::int32_t fieldCode = -1;
        std::string text;  // the reference as written, for error texts
    };

    enum Operation : char { add = '+', subtract = '-', multiply = '*', divide = '/', negate = '~' };

    // Stores the value of one reference; returns 0 on success, anything else as the reason.
    using Fetch = std::function<std::int32_t(const SReference& reference, double& value)>;

    void PushNumber(double value);
    void PushReference(SReference reference);
    void PushOperation(Operation operation);

    const std::vector<SReference>& GetReferences() const { return m_references; }

    // False, with a text naming the reference, when a fetch fails. Division by zero follows
    // floating-point rules (an infinity, or not a number for 0 / 0); callers judge results.
    bool Evaluate(const Fetch& fetch, double& result, std::string& error) const;

private:
    enum Kind : std::uint8_t { number, reference, operation };
    struct SStep {
        Kind kind;
        Operation operation;
        double number;
        std::size_t reference;
    };

    static double Apply(Operation operation, double left, double right);

    std::vector<SReference> m_references;
    std::vector<SStep> m_steps;
};
