// The generator and the decoder together, on tests/host/embed-cases: an empty
// file, incompressible bytes, a nested folder and a name beyond ASCII.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "src/brotli_decode.hpp"
#include "src/embedded_documents.hpp"

namespace vuo {
namespace {

namespace fs = std::filesystem;

// An empty file and one that cannot be opened both give an empty string.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedTable, EveryFileOfTheFolderRoundTrips) {
  const fs::path folder = VUO_EMBED_CASES_DIR;
  std::set<std::string> onDisk;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Builds the table's form of a path, with a leading slash and forward slashes: schedule.csv in
    // the subfolder nested becomes "/nested/schedule.csv".
    const std::string path =
        (fs::path("/") / entry.path().lexically_relative(folder)).generic_string();
    onDisk.insert(path);
    SCOPED_TRACE(path);
    const EmbeddedDocument* document = findEmbeddedDocument(path);
    ASSERT_NE(document, nullptr);
    const std::string bytes = bytesOf(entry.path());
    // Checked on its own because the decoder below is given this size as the one to expect.
    EXPECT_EQ(document->decodedSize, bytes.size());
    const auto decoded = brotliDecode(document->compressed, document->decodedSize);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), bytes);
  }
  std::set<std::string> inTable;
  for (const EmbeddedDocument& document : embeddedDocuments())
    inTable.insert(std::string(document.path));
  // The loop shows that each file is in the table; comparing the sets also rules out table entries
  // with no file behind them.
  EXPECT_EQ(inTable, onDisk);
  // The table must be ordered by path; equal neighbours would pass this check.
  EXPECT_TRUE(std::is_sorted(embeddedDocuments().begin(), embeddedDocuments().end(),
                             [](const auto& a, const auto& b) { return a.path < b.path; }));
}

TEST(EmbeddedTable, TextShrinks) {
  const EmbeddedDocument* csv = findEmbeddedDocument("/nested/schedule.csv");
  ASSERT_NE(csv, nullptr);
  // At least a fivefold saving: 10000 bytes must shrink to fewer than 2000. Multiplying avoids the
  // rounding of an integer division.
  EXPECT_LT(csv->compressed.size() * 5, csv->decodedSize);
}

TEST(BrotliDecode, RefusesCutStreamsAndWrongSizes) {
  const EmbeddedDocument* csv = findEmbeddedDocument("/nested/schedule.csv");
  ASSERT_NE(csv, nullptr);
  const auto stream = csv->compressed;
  // The size must be exact, so one byte too few is refused just like one too many.
  EXPECT_FALSE(brotliDecode(stream, csv->decodedSize - 1).ok());
  EXPECT_FALSE(brotliDecode(stream, csv->decodedSize + 1).ok());
  EXPECT_FALSE(brotliDecode(stream.first(stream.size() / 2), csv->decodedSize).ok());
  // No input at all is an error too, as even an empty text takes at least one byte in Brotli.
  EXPECT_FALSE(brotliDecode({}, csv->decodedSize).ok());
}

}  // namespace
}  // namespace vuo
