/*
 * Records window messages with the way they were delivered and compares them with an expected
 * sequence that may hold optional rows. Writers and readers share the entries under one mutex;
 * readers take a copy through entries(), so matching and describing run without the lock. When a
 * comparison fails, both sequences are printed in the same layout, with message names in place of
 * numbers.
 */
#include "support/MessageLog.h"

#include <map>
#include <sstream>


MessageLog::MessageLog(std::initializer_list<ULONG> kept) : kept_(kept) {}

void MessageLog::record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // An empty set of kept messages means that every message is recorded.
    if (!kept_.empty() && kept_.count(msg) == 0)
        return;
    // Asks how the current message arrived, so record must be called while that message is being
    // handled.
    MessageDelivery delivery = winops::currentDelivery();
    std::lock_guard<std::mutex> guard(lock_);
    entries_.push_back(LoggedMessage{hwnd, msg, mp1, mp2, delivery});
}

void MessageLog::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    entries_.clear();
}

std::vector<LoggedMessage> MessageLog::entries() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return entries_;
}

std::vector<LoggedMessage> MessageLog::entriesOf(HWND hwnd) const
{
    std::vector<LoggedMessage> found;
    // Works on the copy from entries() and must not hold the mutex itself, as a std::mutex cannot
    // be locked twice by one thread.
    for (const LoggedMessage& entry : entries()) {
        if (entry.hwnd == hwnd)
            found.push_back(entry);
    }
    return found;
}

// Whether the rows from E on match the entries from L on; an optional row
// matches an entry or nothing.
bool MessageLog::matchFrom(const std::vector<ExpectedMessage>& expected, std::size_t e,
                           const std::vector<LoggedMessage>& logged, std::size_t l)
{
    // With the rows used up, the log must be used up too: a surplus entry is a mismatch.
    if (e == expected.size())
        return l == logged.size();
    const ExpectedMessage& row = expected[e];
    // The length is tested first, so no entry past the end is read. A row without mp1 accepts any
    // value; mp2 and the window are not compared.
    bool here = l < logged.size() && logged[l].msg == row.msg && logged[l].delivery == row.delivery &&
                (!row.mp1 || *row.mp1 == LONGFROMMP(logged[l].mp1));
    if (here && matchFrom(expected, e + 1, logged, l + 1))
        return true;
    // Reached also when the row fits but the rest does not, so an optional row can give its entry
    // back. With an optional and then a required WM_SIZE against a single WM_SIZE, the first row
    // takes the entry, the second finds none, and only skipping the first row gives a match.
    return row.presence == Presence::Optional && matchFrom(expected, e + 1, logged, l);
}

::testing::AssertionResult MessageLog::matches(const std::vector<ExpectedMessage>& expected, HWND hwnd) const
{
    // A null window handle compares the messages of all windows together.
    std::vector<LoggedMessage> logged = hwnd ? entriesOf(hwnd) : entries();
    if (matchFrom(expected, 0, logged, 0))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected:\n" << describe(expected) << "recorded:\n" << describe(logged);
}

namespace {

const char* deliveryName(MessageDelivery delivery)
{
    switch (delivery) {
    case MessageDelivery::Sent:
        return "sent";
    case MessageDelivery::Posted:
        return "posted";
    case MessageDelivery::None:
        break;
    }
    // Also covers None: the procedure was called without a message being sent or posted.
    return "called directly";
}

}  // namespace

std::string MessageLog::describe(const std::vector<ExpectedMessage>& expected)
{
    std::ostringstream out;
    for (const ExpectedMessage& row : expected) {
        out << "  " << name(row.msg) << " " << deliveryName(row.delivery);
        // Printed as two 16-bit halves, low one first: 0x00030002 appears as 2,3.
        if (row.mp1)
            out << "  mp1 " << SHORT1FROMMP(MPFROMLONG(*row.mp1)) << "," << SHORT2FROMMP(MPFROMLONG(*row.mp1));
        if (row.presence == Presence::Optional)
            out << " (optional)";
        out << "\n";
    }
    return out.str();
}

std::string MessageLog::describe(const std::vector<LoggedMessage>& logged)
{
    std::ostringstream out;
    for (const LoggedMessage& entry : logged) {
        // Only the window handle is hexadecimal. The stream keeps its base, so without the switch
        // back to decimal the next entry's mp1 would come out in hex.
        out << "  " << name(entry.msg) << " " << deliveryName(entry.delivery) << "  mp1 " << SHORT1FROMMP(entry.mp1)
            << "," << SHORT2FROMMP(entry.mp1) << "  window 0x" << std::hex << entry.hwnd << std::dec << "\n";
    }
    return out.str();
}

std::string MessageLog::name(ULONG msg)
{
    static const std::map<ULONG, const char*> names{
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_SIZE, "WM_SIZE"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_CONTROL, "WM_CONTROL"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_CHAR, "WM_CHAR"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_BUTTON1DOWN, "WM_BUTTON1DOWN"},
        {WM_BUTTON1UP, "WM_BUTTON1UP"},
        {WM_BUTTON1DBLCLK, "WM_BUTTON1DBLCLK"},
        {WM_BUTTON1CLICK, "WM_BUTTON1CLICK"},
        {WM_BUTTON2DOWN, "WM_BUTTON2DOWN"},
        {WM_BUTTON2UP, "WM_BUTTON2UP"},
        {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
        {WM_HSCROLL, "WM_HSCROLL"},
        {WM_VSCROLL, "WM_VSCROLL"},
        {WM_QUIT, "WM_QUIT"},
    };
    auto it = names.find(msg);
    if (it != names.end())
        return it->second;
    std::ostringstream out;
    // Messages missing from the table are still readable: those from WM_USER up show their offset,
    // such as WM_USER+3, lower ones their hexadecimal number.
    if (msg >= WM_USER)
        out << "WM_USER+" << (msg - WM_USER);
    else
        out << "0x" << std::hex << msg;
    return out.str();
}
