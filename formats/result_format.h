// The result file's format, for the questionnaire that writes it and the advisor that reads
// it back: the files' names, its lines, the answer lines' form and the four score labels.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace formats {

// The question bank, the result file and the copy of the last complete result, all in the
// current folder.
inline constexpr const char* kBankName = "test-psy.txt";
inline constexpr const char* kResultName = "resultat.txt";
inline constexpr const char* kPreviousResultName = "resultat-precedent.txt";
// The folder beside the result file where every complete result is kept under its own name.
inline constexpr const char* kResultsFolder = "resultats";

// The questions of a questionnaire: question i of the order fills lines 2i-1 (its code line)
// and 2i (its answer line "c/f").
inline constexpr int kQuestions = 80;

// An answer line: the answer c, this separator, the answer's kind f, both as integers.
inline constexpr std::string_view kAnswerSeparator = "/";
// The answer line of a question with no answer (both recorded as 0).
inline constexpr std::string_view kNoAnswer = "0/0";
// An answer line with no marker in it, for replays of the advisor's scan over a result.
inline constexpr std::string_view kPlainAnswer = "1/1";

// The labels that start the four score lines after the answers, in their order (code page
// 850: each "é" is one byte).
inline constexpr std::array<std::string_view, 4> kScoreLabels = {
    "soumission intellectuelle :", "intelligence correcte :", "vraie justice esp\x82r\x82" "e :",
    "vraie intelligence (pourmille du maximum) :"};

// Each score follows its label in a field this wide, with no decimals.
inline constexpr int kScoreWidth = 5;
// A score field with no marker in it, for replays of the advisor's scan over a result.
inline constexpr std::string_view kPlainScore = "   25";

// Lines of a complete result, each ended by CR LF: the answered questions, then the scores.
inline constexpr int kResultLines = 2 * kQuestions + static_cast<int>(kScoreLabels.size());
// The first score line.
inline constexpr int kFirstScoreLine = 2 * kQuestions + 1;

// The per-mille score the advisor reads: on the last line, right after its label.
inline constexpr int kPerMilleLine = kResultLines;
inline constexpr std::size_t kPerMilleLabelLength = kScoreLabels.back().size();

static_assert(kResultLines == 164 && kPerMilleLabelLength == 43, "stored result files have this shape");

}  // namespace formats
