#include "types_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/type_info.h"

namespace {

// A record found only inside a list inside another record, held by a type
// that templates do not create: its defaults are read through the type below.
struct TypesInner {
  OMBRIX_RECORD(TypesInner)
  int m_depth = 7;
};
OMBRIX_DEFINE_TYPE(TypesInner, "Tests.TypesInner") { t.Field("m_depth", &TypesInner::m_depth); }

struct TypesOuter {
  OMBRIX_RECORD(TypesOuter)
  std::vector<TypesInner> m_inner;
};
OMBRIX_DEFINE_TYPE(TypesOuter, "Tests.TypesOuter") { t.Field("m_inner", &TypesOuter::m_inner); }

class TypesHolder : public engine::Behaviour {
  OMBRIX_COMPONENT(TypesHolder, engine::Behaviour)
  virtual void Abstract() = 0;
  std::vector<TypesOuter> m_outers;
  TypesOuter m_outer;
  int m_count = 0;
};
OMBRIX_DEFINE_TYPE(TypesHolder, "Tests.TypesHolder") {
  t.Field("m_outers", &TypesHolder::m_outers);
  t.Field("m_outer", &TypesHolder::m_outer);
  t.Field("m_count", &TypesHolder::m_count);
}

class TypesLeaf : public TypesHolder {
  OMBRIX_COMPONENT(TypesLeaf, TypesHolder)
  TypesLeaf() { m_count = 3; }
  void Abstract() override {}
};
OMBRIX_DEFINE_TYPE(TypesLeaf, "Tests.TypesLeaf") {}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The text of one "## name" section, up to the next heading.
std::string Section(const std::string& text, const std::string& name) {
  const std::size_t start = text.find("\n## " + name + "\n");
  if (start == std::string::npos) return {};
  const std::size_t end = text.find("\n#", start + 1);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(TypesCommand, RecordsListTheirKeysOnceAndFieldsLinkToThem) {
  const std::string text = ombrix::ComponentReference();
  const std::size_t records = text.find("\n# Records\n");
  ASSERT_NE(records, std::string::npos);

  // A host record, reached from an abstract component's field.
  EXPECT_EQ(Count(text, "\n## Engine.RectOffset\n"), 1u);
  EXPECT_GT(text.find("\n## Engine.RectOffset\n"), records);
  const std::string rectOffset = Section(text, "Engine.RectOffset");
  for (const char* key : {"m_left", "m_right", "m_top", "m_bottom"})
    EXPECT_NE(rectOffset.find(std::string("| `") + key + "` | int | 0 |"), std::string::npos) << key;
  EXPECT_NE(Section(text, "Engine.LayoutGroup")
                .find("| `m_padding` | [Engine.RectOffset](#enginerectoffset) | "
                      "{\"m_left\":0,\"m_right\":0,\"m_top\":0,\"m_bottom\":0} |"),
            std::string::npos);

  // A record inside a list inside a record, and a record two fields hold:
  // each listed once, with its own defaults.
  EXPECT_EQ(Count(text, "\n## Tests.TypesInner\n"), 1u);
  EXPECT_EQ(Count(text, "\n## Tests.TypesOuter\n"), 1u);
  EXPECT_NE(Section(text, "Tests.TypesInner").find("| `m_depth` | int | 7 |"), std::string::npos);
  EXPECT_NE(Section(text, "Tests.TypesOuter").find("| `m_inner` | list of [Tests.TypesInner](#teststypesinner) | [] |"),
            std::string::npos);
  // The abstract holder shows the defaults of the type below it.
  EXPECT_NE(Section(text, "Tests.TypesHolder").find("| `m_count` | int | 3 |"), std::string::npos);
}

}  // namespace
