// A parameter record's fields as one table: the name (as the scenario
// runner and tests spell it), the dialog control, the kind, the bounds and
// the record member. The record's dialog, its read-only "~Info" view and
// the scenario runner's `open CLASS FIELD=VALUE` all read the same table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/RealField.h"
#include "platform/win/WinTypes.h"

// Bounds of a field; a field without them accepts any number.
struct FieldBounds {
    bool set = false;
    long double lower = 0.0L;
    Bound lowerKind = Bound::Inclusive;
    long double upper = 0.0L;
    Bound upperKind = Bound::Inclusive;
};

inline constexpr FieldBounds UNBOUNDED{};

enum class FieldKind { Real, Integer };

// One field of the table. Exactly one of the two members is set, by kind;
// a real field may also keep the exact text typed into it (`text`, whose
// reading is the real member).
template <typename Record>
struct FieldOf {
    const char* name;
    LONG controlId;
    FieldBounds bounds;
    long double Record::*real = nullptr;
    std::int32_t Record::*integer = nullptr;
    std::string Record::*text = nullptr;

    FieldKind kind() const { return real ? FieldKind::Real : FieldKind::Integer; }
};

// A real field of the table.
template <typename Record>
FieldOf<Record> realField(const char* name, LONG controlId, FieldBounds bounds, long double Record::*member)
{
    return FieldOf<Record>{name, controlId, bounds, member, nullptr};
}

// A real field of the table that keeps its exact text beside the value.
template <typename Record>
FieldOf<Record> exactRealField(const char* name, LONG controlId, FieldBounds bounds, long double Record::*member,
                               std::string Record::*text)
{
    return FieldOf<Record>{name, controlId, bounds, member, nullptr, text};
}

// An integer field of the table.
template <typename Record>
FieldOf<Record> integerField(const char* name, LONG controlId, FieldBounds bounds, std::int32_t Record::*member)
{
    return FieldOf<Record>{name, controlId, bounds, nullptr, member};
}

// How a button of a dialog changes its record member: a toggle that turns
// on only from 0 (any other value turns it off), a toggle that turns off
// only from 1 (any other value turns it on), or one choice of a group that
// sets the member to its value.
enum class ButtonRole { OnFromZero, OffFromOne, Choice };

// A button of a dialog beyond OK, Cancel and Help, with its record member.
template <typename Record>
struct ButtonOf {
    const char* name;
    LONG controlId;
    ButtonRole role;
    std::int32_t Record::*member;
    std::int32_t value = 1;
};

// A record's dialog: its template id, its fields in item order, the place
// of the Cancel item in an item dialog's list (after field `cancelAfter`;
// 0 for the dialogs with a procedure of their own), the member holding the
// dialog's owner, its buttons, the test OK makes (none: always), what that
// test, or an item dialog's OK item, asks of the fields in words, and what
// a refused OK says: the part of the test that failed.
template <typename Record>
struct FieldTable {
    ULONG dialogId;
    std::vector<FieldOf<Record>> fields;
    std::size_t cancelAfter;
    HWND Record::*owner;
    std::vector<ButtonOf<Record>> buttons = {};
    bool (*okTest)(const Record&) = nullptr;
    const char* okRule = nullptr;
    const char* (*okRefusal)(const Record&) = nullptr;
};
