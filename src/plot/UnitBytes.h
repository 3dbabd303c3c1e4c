// A unit's result as bytes, for results sent between processes: a
// trivially copyable value as it lies in memory, a vector of such values as
// its length and elements, and a struct through its unitFields(), which
// returns a tuple of references to its members (std::tie).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

template <typename T>
concept PlainUnit = std::is_trivially_copyable_v<T>;

template <typename T>
concept FieldedUnit = requires(T& value)
{
    value.unitFields();
};

// Appends values to a byte buffer.
class UnitWriter {
public:
    explicit UnitWriter(std::vector<std::byte>& bytes) : bytes_(bytes) {}

    void put(const void* data, std::size_t size)
    {
        if (size == 0)
            return;
        const auto* first = static_cast<const std::byte*>(data);
        bytes_.insert(bytes_.end(), first, first + size);
    }

private:
    std::vector<std::byte>& bytes_;
};

// Takes values from a byte buffer in the order they were put; a read past
// its end fails and leaves the reader failed.
class UnitReader {
public:
    explicit UnitReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    bool take(void* data, std::size_t size)
    {
        if (failed_ || size > bytes_.size() - used_) {
            failed_ = true;
            return false;
        }
        if (size == 0)
            return true;
        std::memcpy(data, bytes_.data() + used_, size);
        used_ += size;
        return true;
    }
    bool failed() const { return failed_; }
    bool atEnd() const { return used_ == bytes_.size(); }

private:
    std::span<const std::byte> bytes_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

template <PlainUnit T>
void writeUnit(UnitWriter& out, const T& value)
{
    out.put(&value, sizeof value);
}

template <PlainUnit T>
bool readUnit(UnitReader& in, T& value)
{
    return in.take(&value, sizeof value);
}

template <PlainUnit T>
void writeUnit(UnitWriter& out, const std::vector<T>& values)
{
    const std::uint64_t size = values.size();
    out.put(&size, sizeof size);
    out.put(values.data(), values.size() * sizeof(T));
}

template <PlainUnit T>
bool readUnit(UnitReader& in, std::vector<T>& values)
{
    std::uint64_t size = 0;
    if (!in.take(&size, sizeof size) || size > (std::size_t{1} << 40) / sizeof(T))
        return false;
    values.resize(size);
    return in.take(values.data(), values.size() * sizeof(T));
}

template <FieldedUnit T>
requires(!PlainUnit<T>) void writeUnit(UnitWriter& out, const T& value)
{
    std::apply([&out](const auto&... field) { (writeUnit(out, field), ...); }, const_cast<T&>(value).unitFields());
}

template <FieldedUnit T>
requires(!PlainUnit<T>) bool readUnit(UnitReader& in, T& value)
{
    return std::apply([&in](auto&... field) { return (readUnit(in, field) && ...); }, value.unitFields());
}
