// Field-by-field reading of sequential text files; rules in seq_fields.h.
#include "common/seq_fields.h"

#include "common/whole_file.h"

namespace quendal {
namespace {
constexpr int kEnd = -1;
constexpr int kDosEndOfFile = 26;  // Ctrl-Z ends a text file written on a PC
bool isBlank(int c) {
    return c == ' ' || c == '\t';
}
bool isSeparator(int c) {
    return c == ',' || c == '\r' || c == '\n';
}
}  // namespace

SequentialFieldReader::SequentialFieldReader(std::string_view bytes) : memory_(bytes) {}

SequentialFieldReader::SequentialFieldReader(const std::filesystem::path& file) {
    WholeFile whole = readWholeFile(file, kLargestSequentialFile);
    if (whole.bytes) {
        owned_ = std::move(*whole.bytes);
    } else {
        problem_ = std::move(whole.problem);
    }
    memory_ = owned_;
}

int SequentialFieldReader::peek() {
    int c = kEnd;
    if (pos_ < memory_.size()) c = static_cast<unsigned char>(memory_[pos_]);
    return c == kDosEndOfFile ? kEnd : c;
}

int SequentialFieldReader::get() {
    const int c = peek();
    if (c == kEnd) return kEnd;
    ++pos_;
    if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
    return c;
}

bool SequentialFieldReader::atEnd() {
    return peek() == kEnd;
}

std::string SequentialFieldReader::next() {
    std::string field;
    auto keep = [&](int c) {
        if (field.size() < kMaxFieldLength) field += static_cast<char>(c);
    };
    while (isBlank(peek())) get();
    if (peek() != kEnd) fieldLine_ = line_;
    if (peek() == '"') {
        get();
        for (int c = get(); c != kEnd && c != '"'; c = get()) keep(c);
        while (peek() != kEnd && !isSeparator(peek())) get();
    } else {
        while (peek() != kEnd && !isSeparator(peek())) keep(get());
        while (!field.empty() && isBlank(static_cast<unsigned char>(field.back()))) field.pop_back();
    }
    const int separator = get();
    if (separator == '\r' && peek() == '\n') get();
    return field;
}

}  // namespace quendal
