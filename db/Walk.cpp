/*
 * Both walks hold the position of the next record, or nothing once they are over, and a record's
 * own length leads to the one after it. A failed read or a foreign record clears the position, so
 * later calls keep returning nothing. The caller's view is written only on success.
 */
#include "db/Walk.h"

#include "db/Layout.h"

namespace quilmora::db {

namespace {

std::optional<uint32_t> Advance(uint32_t position, uint16_t length) {
    // Summed in 64 bits so that a position past the 32-bit range ends the walk instead of
    // wrapping: 0xFFFFFFF0 + 0x20 gives nothing.
    const uint64_t next = uint64_t{position} + length;
    if (next > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(next);
}

}  // namespace

VerbWalk::VerbWalk(const HebrewDb& db, uint32_t verbId)
    : m_db(db), m_verbId(verbId), m_position(db.FindVerb(verbId)) {}

std::optional<uint32_t> VerbWalk::Next(VerbRecord& view) {
    if (!m_position) {
        return std::nullopt;
    }
    const uint32_t position = *m_position;
    VerbRecord record;
    if (!m_db.ReadVerbRecord(position, record) || record.verbId != m_verbId) {
        m_position.reset();
        return std::nullopt;
    }
    view = record;
    m_position = Advance(position, record.length);
    return position;
}

GroupWalk::GroupWalk(const RussianDb& db, uint32_t groupBase)
    : m_db(db), m_groupBase(groupBase), m_position(db.FindGroup(groupBase)) {}

std::optional<uint32_t> GroupWalk::Next(RussianRecord& view) {
    if (!m_position) {
        return std::nullopt;
    }
    const uint32_t position = *m_position;
    RussianRecord record;
    // Taking off the remainder rounds the key down to a multiple of kGroupKeyFactor, so
    // m_groupBase has to be such a multiple to match.
    if (!m_db.ReadRussianRecord(position, record) ||
        record.groupKey - record.groupKey % kGroupKeyFactor != m_groupBase) {
        m_position.reset();
        return std::nullopt;
    }
    view = record;
    m_position = Advance(position, record.length);
    return position;
}

}  // namespace quilmora::db
