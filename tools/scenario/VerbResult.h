// What running one scenario line came to: passed, or failed with a text
// that says what was seen instead.
#pragma once

#include <string>
#include <utility>

enum class VerbOutcome { Passed, Failed };

struct VerbResult {
    VerbOutcome outcome = VerbOutcome::Passed;
    std::string detail;

    bool passed() const { return outcome == VerbOutcome::Passed; }

    static VerbResult pass() { return {}; }
    static VerbResult fail(std::string detail) { return {VerbOutcome::Failed, std::move(detail)}; }
    // A failed expectation: what the application showed instead.
    static VerbResult seen(const std::string& what) { return fail("seen: " + what); }
};
