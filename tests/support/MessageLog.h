// A recorded log of the messages that test windows receive, and its
// comparison with a table of expected messages. Window procedures of any
// thread append to it; the log notes whether each message was sent or
// posted. On a mismatch both the table and the log are printed.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"
#include "platform/win/WindowOps.h"

// Whether an expected message must be there or may be missing.
enum class Presence { Required, Optional };

// One row of an expected table; mp1 is compared only when given.
struct ExpectedMessage {
    ExpectedMessage(ULONG message, MessageDelivery how, Presence presence = Presence::Required,
                    std::optional<ULONG> firstParam = std::nullopt)
        : msg(message), delivery(how), presence(presence), mp1(firstParam)
    {
    }

    ULONG msg;
    MessageDelivery delivery;
    Presence presence;
    std::optional<ULONG> mp1;
};

struct LoggedMessage {
    HWND hwnd = NULLHANDLE;
    ULONG msg = 0;
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
    MessageDelivery delivery = MessageDelivery::None;
};

class MessageLog {
public:
    // Keeps only the messages listed; every message when the list is empty.
    explicit MessageLog(std::initializer_list<ULONG> kept = {});

    // Called by a window procedure with the message it is handling.
    void record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    void clear();
    std::vector<LoggedMessage> entries() const;
    // The entries of one window.
    std::vector<LoggedMessage> entriesOf(HWND hwnd) const;

    // Success when the log (of one window, or of all when hwnd is 0) is
    // the table, where optional rows may be missing; otherwise a failure
    // that prints both.
    ::testing::AssertionResult matches(const std::vector<ExpectedMessage>& expected, HWND hwnd = NULLHANDLE) const;

    // A message's name (WM_BUTTON1DOWN ...) or its number in hex.
    static std::string name(ULONG msg);

private:
    static bool matchFrom(const std::vector<ExpectedMessage>& expected, std::size_t e,
                          const std::vector<LoggedMessage>& logged, std::size_t l);
    static std::string describe(const std::vector<ExpectedMessage>& expected);
    static std::string describe(const std::vector<LoggedMessage>& logged);

    const std::set<ULONG> kept_;
    mutable std::mutex lock_;
    std::vector<LoggedMessage> entries_;
};
