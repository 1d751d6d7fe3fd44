// Framework.IO.Manifest: one bundle's entry of the content manifest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref_counted.h"

namespace Framework::IO {

class Manifest final : public engine::RefCounted {
 public:
  // Bundle name, a path relative to the content root ("res/lua/main.ombrix").
  const std::string& name() const noexcept { return m_name; }
  void SetName(std::string value) { m_name = std::move(value); }
  // Digest text of the bundle file; a downloaded bundle must match it.
  const std::string& MD5() const noexcept { return m_MD5; }
  void SetMD5(std::string value) { m_MD5 = std::move(value); }
  std::int64_t size() const noexcept { return m_size; }
  void SetSize(std::int64_t value) noexcept { m_size = value; }
  // Bundles this one needs loaded first, in loading order.
  std::vector<std::string>& dependencies() noexcept { return m_dependencies; }
  const std::vector<std::string>& dependencies() const noexcept { return m_dependencies; }
  void SetDependencies(std::vector<std::string> value) { m_dependencies = std::move(value); }
  const std::string& content() const noexcept { return m_content; }
  void SetContent(std::string value) { m_content = std::move(value); }

  std::string DebugName() const override { return "manifest entry '" + m_name + "'"; }

 private:
  std::string m_name;
  std::string m_MD5;
  std::int64_t m_size = 0;
  std::vector<std::string> m_dependencies;
  std::string m_content;
};

}  // namespace Framework::IO
