// Collects the conjugation model of every table of a hebrew.db and writes it as C++ source.
#pragma once

#include <string>
#include <vector>

#include "db/HebrewDb.h"

namespace quilmora::tablemodels {

// One model per distinct table number, in ascending table order: the second text of the
// model record (form 98) of the table's first verb; empty when that verb has none.
std::vector<std::string> CollectTableModels(const db::HebrewDb& db);

// A source file defining TableModels() (controls/TableModels.h) over `models`.
std::string TableModelsSource(const std::vector<std::string>& models);

}  // namespace quilmora::tablemodels
