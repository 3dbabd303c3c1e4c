/*
 * Keeps five maps from id to resource behind one lock and serves the two text-loading calls from
 * them. The add methods fill the maps, the lookups hand out copies, and the WinLoad calls cut such
 * a copy to the caller's buffer. Strings and messages have separate id spaces, so one number can
 * name one of each.
 */
#include "platform/win/ResourceTable.h"

#include <algorithm>
#include <cstring>

#include "platform/base/CallEntry.h"
#include "platform/win/WinApi.h"

ResourceTable& ResourceTable::instance()
{
    static ResourceTable table;
    return table;
}

void ResourceTable::addString(ULONG id, const std::string& text)
{
    std::lock_guard<std::mutex> guard(lock_);
    // Adding an id again replaces its earlier text; the other add methods do the same with their
    // maps.
    strings_[id] = text;
}

void ResourceTable::addMessage(ULONG id, const std::string& text)
{
    std::lock_guard<std::mutex> guard(lock_);
    messages_[id] = text;
}

void ResourceTable::addMenu(ULONG id, const std::vector<MenuTemplateItem>& items)
{
    std::lock_guard<std::mutex> guard(lock_);
    menus_[id] = items;
}

void ResourceTable::addDialog(const DialogTemplate& dialog)
{
    std::lock_guard<std::mutex> guard(lock_);
    dialogs_[dialog.id] = dialog;
}

void ResourceTable::addBitmap(ULONG id, const BitmapResource& bitmap)
{
    std::lock_guard<std::mutex> guard(lock_);
    bitmaps_[id] = bitmap;
}

std::optional<std::string> ResourceTable::string(ULONG id)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = strings_.find(id);
    if (it == strings_.end())
        return std::nullopt;
    // The copy is made before the guard releases the lock, so a later add or clear does not touch
    // what the caller holds.
    return it->second;
}

std::optional<std::string> ResourceTable::message(ULONG id)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = messages_.find(id);
    if (it == messages_.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::vector<MenuTemplateItem>> ResourceTable::menu(ULONG id)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = menus_.find(id);
    if (it == menus_.end())
        return std::nullopt;
    return it->second;
}

std::optional<DialogTemplate> ResourceTable::dialog(ULONG id)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = dialogs_.find(id);
    if (it == dialogs_.end())
        return std::nullopt;
    return it->second;
}

std::optional<BitmapResource> ResourceTable::bitmap(ULONG id)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = bitmaps_.find(id);
    if (it == bitmaps_.end())
        return std::nullopt;
    return it->second;
}

std::optional<BitmapResource> ResourceTable::firstBitmap()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (bitmaps_.empty())
        return std::nullopt;
    // The map is ordered by key, so its first entry has the lowest id whatever the order of
    // adding.
    return bitmaps_.begin()->second;
}

std::vector<ULONG> ResourceTable::dialogIds()
{
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<ULONG> ids;
    for (const auto& [id, dialog] : dialogs_)
        ids.push_back(id);
    return ids;
}

void ResourceTable::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    strings_.clear();
    messages_.clear();
    menus_.clear();
    dialogs_.clear();
    bitmaps_.clear();
}

namespace {

// Copies at most bufferLength - 1 characters; returns the number copied.
LONG copyOut(const std::string& text, LONG bufferLength, PSZ buffer)
{
    // Must come before the subtraction below: a length of 0 would give -1, which becomes a huge
    // size_t and would let the whole text be copied.
    if (bufferLength <= 0 || !buffer)
        return 0;
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(bufferLength - 1));
    std::memcpy(buffer, text.data(), n);
    // n is at most bufferLength - 1, so the terminator fits. "Hello" with a length of 4 gives
    // "Hel" and returns 3; a length of 1 gives the terminator alone and returns 0.
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

}  // namespace

LONG WinLoadString(HAB /*hab*/, HMODULE /*module*/, ULONG id, LONG bufferLength, PSZ buffer)
{
    if (platformCallFails("WinLoadString"))
        return 0;
    auto text = ResourceTable::instance().string(id);
    // An unknown id leaves the buffer untouched. The result 0 is the same as for an empty text,
    // which does write a terminator.
    if (!text)
        return 0;
    return copyOut(*text, bufferLength, buffer);
}

LONG WinLoadMessage(HAB /*hab*/, HMODULE /*module*/, ULONG id, LONG bufferLength, PSZ buffer)
{
    if (platformCallFails("WinLoadMessage"))
        return 0;
    auto text = ResourceTable::instance().message(id);
    if (!text)
        return 0;
    return copyOut(*text, bufferLength, buffer);
}
