// The model file: a fitted model as readable JSON, so a bettor can read
// what each feature is worth and another program can take it up.
//
//   {"format": "quendal model", "version": 1,
//    "features": [{"name": "speed", "coefficient": 2.31, "se": 0.18}, ...],
//    "market_stage": {"model": 0.62, "market": 0.97, "se_model": 0.05, "se_market": 0.04} or null,
//    "training": {"from": "2025-06-01", "until": "2025-07-31", "races": 1605},
//    "penalty": 1}
//
// It is written whole through replaceFile and read through readWholeFile
// within kLargestModelFile. A file that is not JSON, of another format or
// version, with a field missing or out of its range (a coefficient beyond
// ±kLargestFileCoefficient), or naming a feature
// the handicap does not know is refused, naming the file and the field.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "common/fault.h"
#include "common/refusal.h"
#include "model/model.h"

namespace quendal::model {

inline constexpr int kModelFileVersion = 1;
inline constexpr std::string_view kModelFileFormat = "quendal model";
// Far above any model (26 features take some 3 KB).
inline constexpr std::size_t kLargestModelFile = 1u << 20;
// The most a coefficient of the file may be either way: far beyond any fit
// (the separation guard keeps a plain fit within ±20), and small enough that
// a race's sums over every feature (each 0 to 1) stay finite, so that every
// runner has a chance.
inline constexpr double kLargestFileCoefficient = 1e6;

// The file's text.
std::string modelFileText(const Model& model);

// Whether the first bytes of a file are those of a model file the suite
// wrote (its "format" comes first), so that --save replaces no other file.
bool isModelFile(std::string_view firstBytes);

// The model in a model file's bytes; the refusal names `file`.
[[nodiscard]] Checked<Model> parseModelFile(std::string_view bytes, std::string_view file);

// Reads and checks the model file.
[[nodiscard]] Checked<Model> readModelFile(const std::filesystem::path& file);

// Writes the model file whole (the old one stays until the new one is in
// place); a Failed fault when it cannot be written, its message naming the
// file (or its folder) and the system's reason.
[[nodiscard]] Attempt<std::monostate> saveModelFile(const std::filesystem::path& file, const Model& model);

}  // namespace quendal::model
