// What running one scenario line came to: passed, or failed with a text
// that says what was seen instead; a failure that no waiting can change
// (the picture it looked at is final) is settled, so a poll ends at once.
#pragma once

#include <string>
#include <utility>

enum class VerbOutcome { Passed, Failed };
enum class VerbWait { Retry, Settled };

struct VerbResult {
    VerbOutcome outcome = VerbOutcome::Passed;
    std::string detail;
    VerbWait wait = VerbWait::Retry;

    bool passed() const { return outcome == VerbOutcome::Passed; }

    static VerbResult pass() { return {}; }
    static VerbResult fail(std::string detail) { return {VerbOutcome::Failed, std::move(detail)}; }
    // A failed expectation: what the application showed instead.
    static VerbResult seen(const std::string& what) { return fail("seen: " + what); }
    // RESULT, ended for good when WAIT says nothing can change it any more.
    static VerbResult settledWhen(VerbWait wait, VerbResult result)
    {
        result.wait = wait;
        return result;
    }
};
