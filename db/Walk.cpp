#include "db/Walk.h"

#include "db/Layout.h"

namespace quilmora::db {

namespace {

std::optional<uint32_t> Advance(uint32_t position, uint16_t length) {
    const uint64_t next = uint64_t{position} + length;
    if (next > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(next);
}

}  // namespace

VerbWalk::VerbWalk(const HebrewDb& db, uint32_t verbId)
    : db_(db), verbId_(verbId), position_(db.FindVerb(verbId)) {}

std::optional<uint32_t> VerbWalk::Next(VerbRecord& view) {
    if (!position_) {
        return std::nullopt;
    }
    const uint32_t position = *position_;
    VerbRecord record;
    if (!db_.ReadVerbRecord(position, record) || record.verbId != verbId_) {
        position_.reset();
        return std::nullopt;
    }
    view = record;
    position_ = Advance(position, record.length);
    return position;
}

GroupWalk::GroupWalk(const RussianDb& db, uint32_t groupBase)
    : db_(db), groupBase_(groupBase), position_(db.FindGroup(groupBase)) {}

std::optional<uint32_t> GroupWalk::Next(RussianRecord& view) {
    if (!position_) {
        return std::nullopt;
    }
    const uint32_t position = *position_;
    RussianRecord record;
    if (!db_.ReadRussianRecord(position, record) ||
        record.groupKey - record.groupKey % kGroupKeyFactor != groupBase_) {
        position_.reset();
        return std::nullopt;
    }
    view = record;
    position_ = Advance(position, record.length);
    return position;
}

}  // namespace quilmora::db
