/*
 * Collects named byte blocks and packs them, behind a JSON header entry, into a ZIP archive built
 * in memory. Add checks each name and stores the block in a sorted map; Finish hands the blocks to
 * libzip, closes the archive, which is when they are read and compressed, and copies the result
 * out of the kept source.
 */
#include "engine/assets/bundle_writer.h"

#include <zip.h>

#include <cctype>
#include <ctime>
#include <stdexcept>

#include "engine/assets/bundle_header.h"

namespace engine {

namespace {

// A fixed time stamp for every entry. ZIP stores local time, and libzip
// converts with localtime, so the stamp is made from local fields: the
// stored fields are then the same in every time zone.
std::time_t FixedStamp() {
  // tm_year counts from 1900 and tm_mon from 0, so this is noon on 1 January 2020. With tm_isdst
  // at -1, mktime works out daylight saving itself and the hour stays 12.
  std::tm tm{};
  tm.tm_year = 2020 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 1;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

bool IsPrecompressed(const std::string& name) {
  for (const char* ext : {".png", ".jpg", ".jpeg"}) {
    std::string e(ext);
    // The length test must come first: for "a.c" and ".png" the start position 3 - 4 would wrap
    // around to a huge number.
    if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

[[noreturn]] void Fail(const std::string& what, zip_error_t* err) {
  // The message belongs to err, so it is copied before zip_error_fini releases it.
  std::string text = what + ": " + zip_error_strerror(err);
  zip_error_fini(err);
  throw std::runtime_error(text);
}

// Owns a zip source until it is handed over.
struct SourceGuard {
  zip_source_t* src = nullptr;
  ~SourceGuard() {
    if (src) zip_source_free(src);
  }
};

}  // namespace

BundleWriter::BundleWriter(std::string bundleName, bool streamedScene)
    : m_bundleName(std::move(bundleName)), m_streamedScene(streamedScene) {
  if (m_bundleName.empty()) throw std::invalid_argument("BundleWriter: the bundle name is empty");
}

void BundleWriter::Add(std::string entryName, std::vector<std::uint8_t> data) {
  auto bad = [&](const std::string& why) {
    throw std::invalid_argument("BundleWriter '" + m_bundleName + "': entry '" + entryName + "' " + why);
  };
  // This check must precede front() and back(), which are undefined on an empty string.
  if (entryName.empty()) bad("has an empty name");
  if (entryName == kBundleHeaderEntry) bad("is the name of the bundle header");
  if (entryName.front() == '/' || entryName.back() == '/') bad("must not begin or end with '/'");
  for (char c : entryName) {
    if (std::isupper(static_cast<unsigned char>(c))) bad("must be lower-case");
    if (c == '\\') bad("must use '/' as separator");
  }
  // The key is copied, not moved, so that bad can still print it. When the name is taken, the
  // first entry stays as it was.
  if (!m_entries.emplace(entryName, std::move(data)).second) bad("was added twice");
}

std::vector<std::uint8_t> BundleWriter::Finish() {
  const std::string where = "BundleWriter '" + m_bundleName + "'";
  std::string header = WriteBundleHeader({m_bundleName, m_streamedScene});

  zip_error_t err;
  zip_error_init(&err);
  SourceGuard out;
  out.src = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!out.src) Fail(where, &err);
  zip_source_keep(out.src);  // survives zip_close so the bytes can be read back
  zip_t* archive = zip_open_from_source(out.src, ZIP_TRUNCATE, &err);
  if (!archive) {
    zip_source_free(out.src);  // drops the reference taken by zip_source_keep
    Fail(where, &err);
  }

  const std::time_t stamp = FixedStamp();
  auto add = [&](const std::string& name, const void* data, std::size_t size) {
    // The final 0 means libzip neither copies nor frees the bytes. They must stay unchanged until
    // zip_close, which holds here as they live in header and m_entries.
    zip_source_t* s = zip_source_buffer(archive, data, size, 0);
    zip_int64_t index = s ? zip_file_add(archive, name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // zip_file_add takes over the source only on success, so a refused one is freed here.
      if (s) zip_source_free(s);
      std::string text = where + ": cannot add '" + name + "': " + zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error(text);
    }
    auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, i, IsPrecompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, i, stamp, 0);
  };
  add(kBundleHeaderEntry, header.data(), header.size());
  for (const auto& [name, data] : m_entries) add(name, data.data(), data.size());

  if (zip_close(archive) < 0) {
    std::string text = where + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(text);
  }

  std::vector<std::uint8_t> bytes;
  zip_stat_t st;
  auto sourceFailed = [&] { throw std::runtime_error(where + ": " + zip_error_strerror(zip_source_error(out.src))); };
  zip_stat_init(&st);
  if (zip_source_stat(out.src, &st) < 0 || zip_source_open(out.src) < 0) sourceFailed();
  bytes.resize(static_cast<std::size_t>(st.size));
  zip_int64_t got = zip_source_read(out.src, bytes.data(), bytes.size());
  zip_source_close(out.src);
  if (got < 0 || static_cast<std::size_t>(got) != bytes.size()) sourceFailed();
  return bytes;
}

}  // namespace engine
