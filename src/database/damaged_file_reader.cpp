/*
 * Recovers plans and remembered values from the raw bytes of an SQLite file and its write-ahead
 * log. Pages settles the page size and lays the log's committed pages over the file's;
 * readDamagedFile then walks the page numbers, cellPayload joins a cell with its overflow pages,
 * recordValues splits it into values, and Found sorts these into whole plans, partial plans and
 * remembered values. Damage is expected at each step: a step that runs out of bytes returns what
 * it has. The views handed along point into Pages or the payload, so Found copies what it keeps.
 */
#include "src/database/damaged_file_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/json_text.hpp"
#include "src/brotli_decode.hpp"
#include "store/plan_listing.hpp"

namespace vuo::db {
namespace {

namespace fs = std::filesystem;

// The length is given because a view made from the bare literal would stop before the closing
// zero, which belongs to the 16 bytes compared.
constexpr std::string_view kFileMagic{"SQLite format 3\0", 16};
constexpr std::uint32_t kWalMagic = 0x377f0682;  // | 1: checksums of big-endian words
constexpr std::size_t kWalHeader = 32;
constexpr std::size_t kFrameHeader = 24;
constexpr unsigned char kTableLeaf = 0x0d;

// A file that is missing or cannot be opened gives an empty string, so a database without a log
// needs no case of its own.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The caller makes sure that four bytes follow `at`. Going through uint8_t keeps a negative char
// from spreading its sign over the higher bits.
std::uint32_t big32(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t big16(std::string_view bytes, std::size_t at) {
  return std::uint32_t(std::uint8_t(bytes[at])) << 8 | std::uint8_t(bytes[at + 1]);
}

bool validPageSize(std::size_t size) {
  // A power of two shares no bit with the number below it: 4096 & 4095 is 0, 4100 & 4099 is not.
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// The log's running checksum over `bytes` (a multiple of 8), as the file format defines it.
struct Checksum {
  std::uint32_t s0 = 0;
  std::uint32_t s1 = 0;
  bool bigEndian = false;

  void add(std::string_view bytes) {
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      // The sums wrap at 32 bits, and the order matters: s1 takes in the new s0. From zero, the
      // words 1 and 2 give s0 = 1 and s1 = 3.
      s0 += word(bytes, i) + s1;
      s1 += word(bytes, i + 4) + s0;
    }
  }
  std::uint32_t word(std::string_view bytes, std::size_t at) const {
    if (bigEndian) return big32(bytes, at);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
  }
  // The stored sums are big-endian whatever word order `bigEndian` selects for the data.
  bool matches(std::string_view bytes, std::size_t at) const {
    return s0 == big32(bytes, at) && s1 == big32(bytes, at + 4);
  }
};

// The pages as SQLite would see them: the file's, with the newest committed
// image of each page from the write-ahead log over it.
class Pages {
 public:
  Pages(std::string file, std::string wal) : file_(std::move(file)), wal_(std::move(wal)) {
    // The log header is read first: its page size stands in for a damaged file header, and its
    // checksum is the start value for the first frame.
    const std::optional<std::size_t> walSize = readLogHeader();
    if (file_.size() >= 100 && std::string_view(file_).substr(0, 16) == kFileMagic) {
      const std::size_t given = big16(file_, 16);
      // The field has 16 bits and cannot hold 65536, so the format writes 1 for it.
      size_ = given == 1 ? 65536 : given;
      reserved_ = std::uint8_t(file_[20]);
    }
    if (!validPageSize(size_)) size_ = walSize.value_or(guessedSize());
    // With another page size the frames would be cut at the wrong places. An unsound log header
    // gives no size, which never equals size_, so the log is then left out.
    if (walSize == size_) readFrames();
  }

  std::size_t size() const { return size_; }
  std::size_t usable() const { return size_ - reserved_; }
  std::uint32_t count() const {
    std::uint32_t pages = validPageSize(size_) ? std::uint32_t(file_.size() / size_) : 0;
    // A page may so far exist in the log alone, beyond the end of the file; the map's last key is
    // the highest such number.
    if (!logged_.empty()) pages = std::max(pages, logged_.rbegin()->first);
    return pages;
  }
  std::optional<std::string_view> page(std::uint32_t number) const {
    if (number == 0 || !validPageSize(size_)) return std::nullopt;
    if (const auto logged = logged_.find(number); logged != logged_.end()) return logged->second;
    // Page numbers start at 1, so page 3 of 4096 bytes begins at 8192. A last page that is cut
    // short counts as absent.
    const std::size_t at = std::size_t(number - 1) * size_;
    if (at + size_ > file_.size()) return std::nullopt;
    return std::string_view(file_).substr(at, size_);
  }

 private:
  // The log's page size when its header is sound.
  std::optional<std::size_t> readLogHeader() {
    if (wal_.size() < kWalHeader || (big32(wal_, 0) & ~1u) != kWalMagic) return std::nullopt;
    checksum_.bigEndian = (big32(wal_, 0) & 1) != 0;
    // The first 24 bytes are summed; the result is stored in the 8 bytes after them. The sum then
    // stays in checksum_ for readFrames to continue.
    checksum_.add(std::string_view(wal_).substr(0, 24));
    if (!checksum_.matches(wal_, 24) || !validPageSize(big32(wal_, 8))) return std::nullopt;
    return big32(wal_, 8);
  }

  // Frames count up to the last commit whose checksums and salts hold.
  void readFrames() {
    const std::string_view log(wal_);
    std::map<std::uint32_t, std::string_view> uncommitted;
    // With pages of 4096 bytes the frames start at 32, 4152, 8272 and so on.
    for (std::size_t at = kWalHeader; at + kFrameHeader + size_ <= log.size();
         at += kFrameHeader + size_) {
      // Frames left from an earlier round of the log carry other salts than the header; they end
      // the valid part.
      if (big32(log, at + 8) != big32(log, 16) || big32(log, at + 12) != big32(log, 20)) break;
      const std::string_view page = log.substr(at + kFrameHeader, size_);
      // The sum covers the frame header's first 8 bytes and the page, not the salts. It runs on
      // from frame to frame, so after one mismatch no later frame can be verified.
      checksum_.add(log.substr(at, 8));
      checksum_.add(page);
      if (!checksum_.matches(log, at + 16)) break;
      uncommitted[big32(log, at)] = page;
      // A nonzero field marks a commit. Until one comes, pages wait in `uncommitted`, and those
      // still waiting when the loop ends are dropped, so a half-written transaction never shows.
      if (big32(log, at + 4) == 0) continue;
      for (const auto& [number, image] : uncommitted) logged_[number] = image;
      uncommitted.clear();
    }
  }

  // Without a header: the size at which most pages look like b-tree pages.
  std::size_t guessedSize() const {
    // With nothing recognized, 4096 stays. As bestCount starts at 0, the first size with any hit
    // replaces it; at equal coverage the smaller size wins.
    std::size_t best = 4096;
    std::size_t bestCount = 0;
    for (std::size_t size = 512; size <= 65536; size *= 2) {
      std::size_t count = 0;
      // The first page is skipped: its b-tree type byte comes after the 100-byte file header, not
      // at the page's start.
      for (std::size_t at = size; at + size <= file_.size(); at += size) {
        const unsigned char type = std::uint8_t(file_[at]);
        if (type == 0x0d || type == 0x05 || type == 0x0a || type == 0x02) ++count;
      }
      // Larger sizes see fewer pages: count what each covers.
      if (count * size > bestCount * best) {
        best = size;
        bestCount = count;
      }
    }
    return best;
  }

  std::string file_;
  std::string wal_;
  std::size_t size_ = 0;
  std::size_t reserved_ = 0;
  Checksum checksum_;
  // The views point into wal_, so a copied Pages would still refer to the log of the original.
  std::map<std::uint32_t, std::string_view> logged_;
};

// SQLite's variable-length integer at `at`, which moves past it; none past the end.
std::optional<std::uint64_t> varint(std::string_view bytes, std::size_t& at) {
  std::uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= bytes.size()) return std::nullopt;
    const std::uint8_t byte = std::uint8_t(bytes[at++]);
    // Eight bytes give 7 bits each and the ninth all 8, together 64. A short case: 0x81 0x00 gives
    // 1, then 1 << 7 | 0 = 128.
    if (i == 8) return value << 8 | byte;
    value = value << 7 | (byte & 0x7f);
    if ((byte & 0x80) == 0) return value;
  }
  return value;
}

// `bytes` is a view into the payload the record was read from and must not outlive it.
struct Value {
  enum class Kind { Null, Integer, Text, Blob, Other } kind = Kind::Other;
  std::int64_t integer = 0;
  std::string_view bytes;
};

// The values of a record as far as `payload` holds them.
std::vector<Value> recordValues(std::string_view payload) {
  std::vector<Value> values;
  std::size_t at = 0;
  const std::optional<std::uint64_t> headerSize = varint(payload, at);
  if (!headerSize || *headerSize > payload.size()) return values;
  // The header's size includes its own varint, so the first value's bytes start right at that
  // offset. `at` walks the types while `body` walks the values.
  std::size_t body = std::size_t(*headerSize);
  while (at < *headerSize) {
    const std::optional<std::uint64_t> type = varint(payload, at);
    if (!type) break;
    Value value;
    std::size_t length = 0;
    if (*type == 0) {
      value.kind = Value::Kind::Null;
    } else if (*type <= 6 || *type == 8 || *type == 9) {
      // Types 1 to 6 are integers of these widths; 8 and 9 take no bytes and stand for the
      // constants 0 and 1.
      static constexpr std::array<std::size_t, 7> kIntegerBytes{0, 1, 2, 3, 4, 6, 8};
      length = *type <= 6 ? kIntegerBytes[*type] : 0;
      if (body + length > payload.size()) break;
      // Starting at -1 extends the sign: the single byte 0xFE becomes -2, not 254.
      std::int64_t number = length > 0 && (std::uint8_t(payload[body]) & 0x80) ? -1 : 0;
      for (std::size_t i = 0; i < length; ++i)
        number = std::int64_t(std::uint64_t(number) << 8 | std::uint8_t(payload[body + i]));
      value = {Value::Kind::Integer, *type == 9 ? 1 : number, {}};
    } else if (*type >= 12) {
      // Type 23 is a text of (23 - 12) / 2 = 5 bytes; even types are blobs.
      length = std::size_t((*type - 12) / 2);
      // A value that is cut off ends the list. The earlier ones remain, so a plan whose record is
      // incomplete can still give its id and name.
      if (body + length > payload.size()) break;
      value = {*type % 2 == 0 ? Value::Kind::Blob : Value::Kind::Text, 0,
               payload.substr(body, length)};
    } else {
      length = 8;  // a float; the plans keep none
    }
    body += length;
    values.push_back(value);
  }
  return values;
}

// A cell's payload with its overflow pages, as far as they can be followed.
std::string cellPayload(const Pages& pages, std::string_view page, std::size_t at) {
  const std::optional<std::uint64_t> size = varint(page, at);
  if (!size || !varint(page, at)) return {};  // the rowid follows the size
  const std::size_t usable = pages.usable();
  // A payload larger than `most` keeps only part of itself in the cell. With 4096 usable bytes,
  // most is 4061 and least 489; a payload of 10000 keeps 489 + 9511 % 4092 = 1816 here, and the
  // other 8184 fill exactly two overflow pages.
  const std::size_t most = usable - 35;
  const std::size_t least = (usable - 12) * 32 / 255 - 23;
  std::size_t local = std::size_t(*size);
  if (*size > most) {
    local = least + std::size_t((*size - least) % (usable - 4));
    if (local > most) local = least;
  }
  if (at + local > usable) return {};
  std::string payload(page.substr(at, local));
  if (local == *size || at + local + 4 > page.size()) return payload;
  // The number of the first overflow page follows the local part; each overflow page starts with
  // the number of the next, 0 at the end.
  std::uint32_t next = big32(page, at + local);
  // Damaged links can form a circle; the limit on hops ends it.
  for (std::uint32_t hops = 0; next != 0 && payload.size() < *size && hops < pages.count();
       ++hops) {
    const std::optional<std::string_view> overflow = pages.page(next);
    if (!overflow) break;
    payload += overflow->substr(4, std::min<std::size_t>(usable - 4, *size - payload.size()));
    next = big32(*overflow, 0);
  }
  return payload;
}

std::string text(const Value& value) {
  return std::string(value.bytes);
}

// A plan's record read back: a JSON object that names the plan's own id.
bool recordOf(const std::string& id, const std::string& record) {
  const std::optional<Json> json = parseJson(record);
  return json && json->is_object() && jsonString(*json, "id") == id;
}

// Gathers the rows in the order they are met. Positions are kept beside the plans, by id, for the
// final sort in readDamagedFile.
struct Found {
  ReadBack readBack;
  std::map<std::string, std::int64_t> positions;

  // A plans row of the file, or of a copy: id, position, name, then the record
  // as text (after the listing's created, changed and steps in a file of
  // the second schema), or its size and its Brotli stream.
  void plan(const std::vector<Value>& values) {
    using Kind = Value::Kind;
    if (values.size() < 3 || values[0].kind != Kind::Text || values[1].kind != Kind::Integer ||
        values[2].kind != Kind::Text)
      return;
    std::string record;
    // A row of seven columns cut after `created` has four values as well. Its date is no JSON
    // object, so recordOf turns it down and the plan ends up among the partial ones.
    if ((values.size() == 4 || values.size() == 7) && values.back().kind == Kind::Text) {
      record = text(values.back());
    } else if (values.size() == 5 && values[3].kind == Kind::Integer &&
               values[4].kind == Kind::Blob) {
      const std::string_view packed = values[4].bytes;
      Result<std::string> unpacked =
          brotliDecode({reinterpret_cast<const unsigned char*>(packed.data()), packed.size()},
                       std::size_t(values[3].integer));
      if (unpacked.ok()) record = std::move(unpacked.value());
    }
    // The listing as the core makes it: a damaged row's own columns are not trusted.
    StoredPlan plan{listingOfText(text(values[0]), record, text(values[2])), std::move(record)};
    if (!recordOf(plan.id, plan.record)) return partial(std::move(plan));
    // Several pages can hold the same plan at different ages. The greater `updatedAt`, compared as
    // text, wins together with its position; on a tie the one found first stays.
    auto known = std::find_if(readBack.plans.begin(), readBack.plans.end(),
                              [&](const StoredPlan& other) { return other.id == plan.id; });
    if (known == readBack.plans.end()) {
      positions[plan.id] = values[1].integer;
      readBack.plans.push_back(std::move(plan));
    } else if (changedAt(plan) > changedAt(*known)) {
      positions[plan.id] = values[1].integer;
      *known = std::move(plan);
    }
  }

  void partial(StoredPlan plan) {
    plan.record.clear();
    const auto same = [&](const StoredPlan& other) { return other.id == plan.id; };
    if (std::none_of(readBack.partial.begin(), readBack.partial.end(), same))
      readBack.partial.push_back(std::move(plan));
  }

  // A remembered value: its key and its text.
  void value(const std::vector<Value>& values) {
    if (values.size() != 2 || values[0].kind != Value::Kind::Text ||
        values[1].kind != Value::Kind::Text)
      return;
    // emplace leaves an existing key alone, so the first value found is kept.
    readBack.values.emplace(text(values[0]), text(values[1]));
  }
};

}  // namespace

std::string changedAt(const StoredPlan& plan) {
  const std::optional<Json> record = parseJson(plan.record);
  // The empty result sorts before any real time, so such a plan never replaces a dated one.
  return record ? jsonString(*record, "updatedAt").value_or("") : "";
}

ReadBack readDamagedFile(const fs::path& file) {
  const Pages pages(bytesOf(file), bytesOf(file.string() + "-wal"));
  Found found;
  for (std::uint32_t number = 1; number <= pages.count(); ++number) {
    const std::optional<std::string_view> page = pages.page(number);
    // Page 1 begins with the 100-byte file header, so its b-tree header starts after that; cell
    // offsets still count from the start of the page.
    const std::size_t header = number == 1 ? 100 : 0;
    if (!page || page->size() < header + 8 || std::uint8_t((*page)[header]) != kTableLeaf) continue;
    const std::size_t cells = big16(*page, header + 3);
    for (std::size_t cell = 0; cell < cells; ++cell) {
      const std::size_t pointer = header + 8 + 2 * cell;
      // The cell count may itself be damaged; pointers past the end of the page stop the loop.
      if (pointer + 2 > page->size()) break;
      const std::size_t at = big16(*page, pointer);
      if (at < header + 8 || at >= pages.usable()) continue;
      const std::string payload = cellPayload(pages, *page, at);
      const std::vector<Value> values = recordValues(payload);
      // Each row is offered to both: plan() wants at least three values, value() exactly two, so
      // at most one of them takes it.
      found.plan(values);
      found.value(values);
    }
  }
  // Complete plans and partial ones with the same id: the whole one is the answer.
  std::erase_if(found.readBack.partial, [&](const StoredPlan& plan) {
    return std::any_of(found.readBack.plans.begin(), found.readBack.plans.end(),
                       [&](const StoredPlan& whole) { return whole.id == plan.id; });
  });
  std::stable_sort(found.readBack.plans.begin(), found.readBack.plans.end(),
                   [&](const StoredPlan& a, const StoredPlan& b) {
                     return found.positions[a.id] < found.positions[b.id];
                   });
  return std::move(found.readBack);
}

}  // namespace vuo::db
