// The walks that build the eleven lists: one pass over one index, a test per entry, and the
// positions that pass handed to the result list in order.
#pragma once

#include <cstdint>

#include "core/ProgramData.h"
#include "core/WorkerHost.h"

// What a run reads of QueryState, taken once when it begins: the walk and the cache key
// then agree even if a page changes the current verb meanwhile.
struct QueryInput {
    uint32_t kind = QUERY_ALL_FORMS;
    uint8_t currentBinyan = 0;
    uint32_t currentTable = 0;
    uint16_t filterForm = FILTER_ALL_FORMS;
};

QueryInput SnapshotQuery(uint32_t kind, const QueryState& state);

// Builds the kind's list into host.ResultList() with SetEntry, setting the progress position
// once per walked entry. Returns the count; at most kItemTableSize entries are written (the
// walk ends there). A kind out of range, or a missing database, builds an empty list. Once
// data.m_bStopRequested is set the walk ends at the next record, its list unfinished.
uint32_t BuildQueryList(const ProgramData& data, WorkerHost& host, const QueryInput& input);

// A record the alphabetical lists take: read, and its list word neither empty nor "-".
bool IsListable(bool readOk, const VerbRecord& record);
