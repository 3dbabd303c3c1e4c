// The records a plot window has shown, oldest first, and the one it shows
// now. A new record drops those after the current one, as a browser's
// history does; Back and Forward only move the current place.
#pragma once

#include <cstddef>
#include <vector>

enum class HistoryMove { Back, Forward };

template <typename Record>
class RecordHistory {
public:
    // RECORD becomes the current entry, after the current one.
    void add(const Record& record)
    {
        if (!records_.empty())
            records_.resize(current_ + 1);
        records_.push_back(record);
        current_ = records_.size() - 1;
    }

    bool canMove(HistoryMove move) const
    {
        if (records_.empty())
            return false;
        return move == HistoryMove::Back ? current_ > 0 : current_ + 1 < records_.size();
    }

    // The entry one step back or forward, which becomes current; null at
    // either end.
    const Record* move(HistoryMove move)
    {
        if (!canMove(move))
            return nullptr;
        current_ = move == HistoryMove::Back ? current_ - 1 : current_ + 1;
        return &records_[current_];
    }

    // The record shown now; null before the first.
    const Record* current() const { return records_.empty() ? nullptr : &records_[current_]; }
    Record* current() { return records_.empty() ? nullptr : &records_[current_]; }

private:
    std::vector<Record> records_;
    std::size_t current_ = 0;
};
