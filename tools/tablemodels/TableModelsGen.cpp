#include "tools/tablemodels/TableModelsGen.h"

#include <cstdio>
#include <optional>

#include "db/Forms.h"
#include "db/Walk.h"

namespace quilmora::tablemodels {
namespace {

std::string ModelOfVerb(const HebrewDb& db, uint32_t verbId) {
    db::VerbWalk walk(db, verbId);
    VerbRecord record;
    while (walk.Next(record)) {
        if (record.formNumber == kModelForm) {
            return std::string(record.secondText);
        }
    }
    return {};
}
}  // namespace

std::vector<std::string> CollectTableModels(const HebrewDb& db) {
    std::vector<std::string> models;
    std::optional<uint32_t> previous;
    for (uint32_t i = 0; i < db.TableEntryCount(); ++i) {
        const uint32_t table = db.TableEntryTable(i);
        if (previous == table) {
            continue;
        }
        previous = table;
        VerbRecord record;
        if (db.ReadVerbRecord(db.TableEntryPosition(i), record)) {
            models.push_back(ModelOfVerb(db, record.verbId));
        } else {
            models.emplace_back();
        }
    }
    return models;
}

std::string TableModelsSource(const std::vector<std::string>& models) {
    std::string out =
        "// Generated from hebrew.db by quilmora-tablemodels; do not edit.\n"
        "#include \"controls/TableModels.h\"\n\n"
        "namespace {\n"
        "constexpr std::string_view kModels[] = {\n";
    for (const std::string& model : models) {
        out += "    std::string_view(\"";
        for (const char c : model) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
        }
        out += "\", " + std::to_string(model.size()) + "),\n";
    }
    if (models.empty()) {
        out += "    std::string_view(),\n";
    }
    out += "};\n}  // namespace\n\n";
    out += "std::span<const std::string_view> TableModels() {\n";
    out += models.empty() ? "    return {};\n" : "    return kModels;\n";
    out += "}\n";
    return out;
}

}  // namespace quilmora::tablemodels
