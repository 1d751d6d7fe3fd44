/*
 * Opens a ZIP archive with libzip, from a path or from bytes in memory, and reads its entries in
 * full. Both ways of opening end in Finish, which maps lower-case names to ZIP positions, parses
 * the header entry and then takes it out of the index. Read looks a name up there and leaves the
 * bounded, checked extraction to ReadIndex. Failures are thrown as BundleArchiveError, whose text
 * leaves out the bundle for the caller to add.
 */
#include "engine/assets/bundle_archive.h"

#include <zip.h>

#include <filesystem>

#include "engine/base/ascii.h"

namespace engine {

namespace {

std::string ErrorText(int code) {
  zip_error_t err;
  zip_error_init_with_code(&err, code);
  std::string text = zip_error_strerror(&err);
  zip_error_fini(&err);
  return text;
}

std::string ErrorText(zip_error_t* err) {
  // Copied before zip_error_fini, which may free the text. The caller's error is finished here and
  // must not be finished again.
  std::string text = zip_error_strerror(err);
  zip_error_fini(err);
  return text;
}

// What libzip's codes mean for someone opening a bundle.
std::string OpenFailure(int code) {
  switch (code) {
    case ZIP_ER_NOZIP:
      return "not a bundle archive (truncated or not a ZIP file)";
    case ZIP_ER_INCONS:
      return "damaged archive (inconsistent ZIP structure)";
    default:
      return ErrorText(code);
  }
}

}  // namespace

BundleArchive::BundleArchive(zip* archive, std::vector<std::uint8_t> bytes)
    : m_zip(archive), m_bytes(std::move(bytes)) {}

// Closes without writing anything. It runs before the members are destroyed, so m_bytes outlives
// the libzip source that reads from it.
BundleArchive::~BundleArchive() { zip_discard(m_zip); }

std::unique_ptr<BundleArchive> BundleArchive::OpenFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports trouble as false instead of throwing. A path that is not a
  // regular file, such as a directory, also counts as missing.
  if (!std::filesystem::is_regular_file(path, ec)) throw BundleArchiveError("no such file", true);
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) throw BundleArchiveError(OpenFailure(code));
  // Wrapped before Finish runs, so the destructor discards the archive if Finish throws.
  return Finish(std::unique_ptr<BundleArchive>(new BundleArchive(archive, {})));
}

std::unique_ptr<BundleArchive> BundleArchive::OpenMemory(std::vector<std::uint8_t> bytes) {
  // libzip takes no bytes for an empty archive.
  if (bytes.empty()) throw BundleArchiveError("not a bundle archive (no data)");
  zip_error_t err;
  zip_error_init(&err);
  // The source reads the vector's buffer, which moves into the archive
  // object below without being reallocated.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
  if (!src) throw BundleArchiveError(ErrorText(&err));
  zip_t* archive = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!archive) {
    // libzip takes over the source only when the open succeeds; after a failure it is still ours
    // to free.
    zip_source_free(src);
    int code = zip_error_code_zip(&err);
    zip_error_fini(&err);
    throw BundleArchiveError(OpenFailure(code));
  }
  zip_error_fini(&err);
  return Finish(std::unique_ptr<BundleArchive>(new BundleArchive(archive, std::move(bytes))));
}

std::unique_ptr<BundleArchive> BundleArchive::Finish(std::unique_ptr<BundleArchive> archive) {
  zip_int64_t count = zip_get_num_entries(archive->m_zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive->m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!name || !*name || name[std::char_traits<char>::length(name) - 1] == '/') continue;  // directories
    // emplace keeps the first entry of a name. If "UI/A.png" is at position 3 and "ui/a.png" at 7,
    // "ui/a.png" maps to 3 and the later one cannot be reached.
    archive->m_index.emplace(AsciiLower(name), static_cast<std::uint64_t>(i));
  }
  auto header = archive->m_index.find(kBundleHeaderEntry);
  if (header == archive->m_index.end())
    throw BundleArchiveError(std::string("no bundle header entry '") + kBundleHeaderEntry + "'");
  try {
    std::vector<std::uint8_t> text = archive->ReadIndex(header->second);
    archive->m_header = ReadBundleHeader(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  } catch (const BundleArchiveError& e) {
    // Tells an unreadable header entry from a header that was read but did not parse, whose
    // message passes through as it is.
    throw BundleArchiveError(std::string("bundle header entry: ") + e.what());
  } catch (const std::exception& e) {
    throw BundleArchiveError(e.what());
  }
  // Has and Names answer from the index, so from here on the header is neither found nor listed.
  // It stays available through Header().
  archive->m_index.erase(header);
  return archive;
}

std::vector<std::string> BundleArchive::Names() const {
  std::vector<std::string> names;
  names.reserve(m_index.size());
  // The map iterates in key order, which gives the sorted list without a sort.
  for (const auto& entry : m_index) names.push_back(entry.first);
  return names;
}

// Expects a name already lower-cased, as the index keys are; AssetBundle does that before it
// calls.
std::vector<std::uint8_t> BundleArchive::Read(const std::string& lowerName) const {
  auto it = m_index.find(lowerName);
  if (it == m_index.end()) throw BundleArchiveError("no entry '" + lowerName + "'");
  return ReadIndex(it->second);
}

std::vector<std::uint8_t> BundleArchive::ReadIndex(std::uint64_t index) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(m_zip, index, 0, &st) < 0) throw BundleArchiveError(zip_strerror(m_zip));
  // Refused before anything is opened or reserved. The limit itself, 1073741824 bytes, is still
  // accepted.
  if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaxEntrySize)
    throw BundleArchiveError("entry of " + std::to_string(st.size) + " bytes is too large");
  zip_file_t* file = zip_fopen_index(m_zip, index, 0);
  if (!file) throw BundleArchiveError(zip_strerror(m_zip));
  // The archive's own record of the size bounds the read: libzip inflates
  // whatever the entry's stream holds, so an entry claiming a few bytes could
  // otherwise expand to gigabytes before the size is compared.
  const bool recorded = (st.valid & ZIP_STAT_SIZE) != 0;
  const std::uint64_t limit = recorded ? st.size : kMaxEntrySize;
  std::vector<std::uint8_t> data;
  // The check above keeps this reservation within kMaxEntrySize.
  if (recorded) data.reserve(static_cast<std::size_t>(st.size));
  std::uint8_t chunk[64 * 1024];
  std::string failure;
  for (;;) {
    zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
    if (got < 0) {
      failure = zip_file_strerror(file);
      break;
    }
    // The loop runs until libzip reports the end, not just until the recorded size is reached,
    // because libzip compares the CRC there and reports a mismatch as a negative result.
    if (got == 0) break;
    // Tested before the chunk is added, so `data` never grows past the limit. With 100000 bytes
    // recorded and full chunks, 65536 and then 34464 bytes pass; one byte more makes 100001 and
    // stops the read.
    if (data.size() + static_cast<std::size_t>(got) > limit) {
      failure = recorded ? "entry is longer than recorded" : "entry is too large";
      break;
    }
    data.insert(data.end(), chunk, chunk + got);
  }
  // The loop catches only excess, so a stream that ends early is found here.
  if (failure.empty() && recorded && data.size() != st.size) failure = "entry is shorter than recorded";
  // The loop records failures instead of throwing, so they pass through this close before the
  // exception is raised.
  zip_fclose(file);
  if (!failure.empty()) throw BundleArchiveError("damaged entry (" + failure + ")");
  return data;
}

}  // namespace engine
