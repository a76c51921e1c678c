/*
 * Checks how semver_ler parses version text and how versions compare. Parsing is strict, with no
 * trimming and no "v" prefix, and texto gives back the accepted text.
 */
#include "base/semver.hpp"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

TEST(Semver, ReadsOnlyTheGrammarAndWritesItBackCanonically) {
  struct Caso {
    const char* texto;
    bool valida;
  } casos[] = {
      {"0.1.1639", true},
      {"1.2.3-beta.1", true},
      {"1.2.3-alpha-1.0a", true},
      {"1.2.3+build.7", true},
      {"1.2.3-rc.1+sha.abc-def", true},
      {"18446744073709551615.0.0", true},
      {"18446744073709551616.0.0", false},  // does not fit 64 bits
      {"01.2.3", false},
      {"1.02.3", false},
      {"1.2.3-01", false},  // numeric pre-release with a leading zero
      {"1.2", false},
      {"1.2.3.4", false},
      {"v1.2.3", false},
      {" 1.2.3", false},
      {"1.2.3 ", false},
      {"1.2.3-", false},
      {"1.2.3+", false},
      {"1.2.3-a..b", false},
      {"1.2.3+a+b", false},
      {"1.2.3-é", false},
      {"", false},
      {"-1.2.3", false},
  };
  for (const auto& c : casos) {
    // An accepted text must come back unchanged, so parsing may lose neither the pre-release nor
    // the build part.
    auto v = semver_ler(c.texto);
    EXPECT_EQ(v.has_value(), c.valida) << c.texto;
    if (v) {
      EXPECT_EQ(v->texto(), c.texto);
    }
  }
}

TEST(Semver, OrdersByPrecedenceThenBuildMetadata) {
  // Each row is strictly smaller than the next one.
  const char* crescentes[] = {
      "0.1.1639",
      "0.1.1640-alpha",
      "0.1.1640-alpha.1",
      "0.1.1640-alpha.beta",
      "0.1.1640-beta",
      "0.1.1640-beta.2",
      "0.1.1640-beta.11",
      "0.1.1640-rc.1",
      "0.1.1640",
      "0.1.1640+a",
      "0.1.1640+b",
      "0.2.0",
      "0.10.0",
      "1.0.0-0",
      "1.0.0",
      "2.0.0",
  };
  const std::size_t n = std::size(crescentes);
  // Compares each row with every row, itself included, so both directions and equality are
  // covered. Numeric parts compare as numbers: beta.2 comes before beta.11 and 0.2.0 before
  // 0.10.0. Build metadata breaks ties, which keeps <=> in agreement with ==.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      auto a = *semver_ler(crescentes[i]), b = *semver_ler(crescentes[j]);
      EXPECT_EQ(a <=> b, i <=> j) << crescentes[i] << " vs " << crescentes[j];
      EXPECT_EQ(a == b, i == j) << crescentes[i] << " vs " << crescentes[j];
    }
}

TEST(Semver, NumericPreReleaseIdentifiersLongerThan64BitsStillCompareAsNumbers) {
  // Both numbers exceed 64 bits. The first has 20 digits and the second 21, so the second is
  // larger, although plain text comparison would put "9" after "1".
  auto a = *semver_ler("1.0.0-99999999999999999999"), b = *semver_ler("1.0.0-100000000000000000000");
  EXPECT_LT(a, b);
}

}  // namespace
}  // namespace vorlane
