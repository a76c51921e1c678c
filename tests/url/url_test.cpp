/*
 * Feeds analisar_url tables of addresses and compares what comes out with the expected result.
 * Most tables pair an input with the exact text href() gives back, or with nullopt where parsing
 * has to fail, and run through verificar. One table compares the members of the parsed URL
 * instead, where an absent part and an empty one are different answers. Rows do not depend on one
 * another, so a new case is one more row.
 */
#include "base/url.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace vorlane {
namespace {

using namespace std::string_literals;

struct Serializacao {
  std::string entrada;
  std::optional<std::string> href;  // nullopt: the parser must fail
};

// The ASSERT returns from this function, so a row that parses when it should fail, or the reverse,
// ends the table there. A row with the wrong text is reported and the next one still runs. The
// trace names the input, since the failing line is the same for the whole table.
void verificar(const std::vector<Serializacao>& casos) {
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.entrada);
    auto url = analisar_url(caso.entrada);
    ASSERT_EQ(url.has_value(), caso.href.has_value());
    if (url) EXPECT_EQ(url->href(), *caso.href);
  }
}

TEST(Url, AddressesTheLinkOpenerSeesParseAsBrowsersParseThem) {
  verificar({
      {"  HTTPS://Exemplo.COM.br/x  ", "https://exemplo.com.br/x"},
      {"\t\nhttps://x/\n", "https://x/"},
      {"ht\ttps://exem\nplo.com/", "https://exemplo.com/"},
      {"\x01https://x/\x1f ", "https://x/"},
      {"\u3000https://x/"s, std::nullopt},  // only C0 controls and space are trimmed
      {"https://user:pw@host/", "https://user:pw@host/"},
      {"mailto:a@b.c", "mailto:a@b.c"},
      {"tel:+5511999999999", "tel:+5511999999999"},
      {"http://x", "http://x/"},
      {"javascript:alert(1)", "javascript:alert(1)"},
      {"https:", std::nullopt},
      {"https://", std::nullopt},
      {"https:///x", "https://x/"},
      {"https:\\\\x\\y", "https://x/y"},
      {"//x/y", std::nullopt},
      {"exemplo.com", std::nullopt},
      {"1a:x", std::nullopt},
  });
}

TEST(Url, InternationalDomainsBecomeAsciiByUts46NonTransitional) {
  // Percent escapes in the host are decoded before the mapping: %C3%A9 is é and becomes xn--9ca,
  // a%2Eb gains a real dot, and a%00b fails on the decoded character. Labels that arrive as xn--
  // are checked too, not just passed through.
  verificar({
      {"https://exemplo.café/", "https://exemplo.xn--caf-dma/"},
      {"https://Ｅｘａｍｐｌｅ．ｃｏｍ/", "https://example.com/"},
      {"https://a。b｡c/", "https://a.b.c/"},
      {"https://cafe\u0301.com/", "https://xn--caf-dma.com/"},  // NFC
      {"https://\u1100\u1161\u11a8.kr/", "https://xn--p39a.kr/"},
      {"https://\uff76\uff9e/", "https://xn--mck/"},
      {"https://faß.de/", "https://xn--fa-hia.de/"},  // ß kept, not "ss"
      {"https://ẞ.de/", "https://ss.de/"},
      {"https://💩.la/", "https://xn--ls8h.la/"},              // symbols allowed, unlike IDNA2008
      {"https://ab--cé.com/", "https://xn--ab--c-fsa.com/"},  // CheckHyphens off
      {"https://-é.com/", "https://xn----bga.com/"},
      {"https://a\u00adb.com/", "https://ab.com/"},  // soft hyphen is ignored
      {"https://⑴.com/", "https://(1).com/"},
      {"https://XN--CAF-DMA.com/", "https://xn--caf-dma.com/"},
      {"https://%C3%A9.com/", "https://xn--9ca.com/"},
      {"https://\u0915\u094d\u200d\u0937.in/", "https://xn--11b2ezcw70k.in/"},  // ZWJ after a virama
      {"https://a\u200cb.com/", std::nullopt},                                  // ZWNJ without context
      {"https://a.\u0301b/", std::nullopt},                                     // label starting with a mark
      {"https://⒈.com/", std::nullopt},                                         // disallowed
      {"https://xn--a.com/", std::nullopt},                                     // A-label of a control character
      {"https://xn--.com/", std::nullopt},
      {"https://xn---xbb.com/", std::nullopt},  // Punycode read from its first character
      {"https://xn--ab-.com/", "https://xn--ab-.com/"},
      {"https://xn--zca.xn--ss/", std::nullopt},
      {"https://a%zz/", std::nullopt},
      {"https://a b/", std::nullopt},
      {"https://a%00b/", std::nullopt},
      {"https://a%2Eb/", "https://a.b/"},
      {"https://\u05d0.com/", "https://xn--4db.com/"},  // right-to-left labels follow RFC 5893
      {"https://a.\u05d0b/", std::nullopt},
      {"https://1a.\u05d0/", std::nullopt},
      {"https://\u0661.com/", std::nullopt},
      {"https://" + std::string(300, 'x') + ".com/", "https://" + std::string(300, 'x') + ".com/"},
      {"https://\u1200\u1207\u120e\u1215\u121c\u1223\u122a\u1231\u1238\u123f\u1246\u1205\u120c\u1213\u121a"
       "\u1221\u1228\u122f\u1236\u123d\u1244\u1203\u120a\u1211\u1218\u121f\u1226\u122d\u1234\u123b\u1242"
       "\u1201\u1208\u120f\u1216\u121d\u1224\u122b\u1232\u1239/",
       "https://xn--9wdcfhjjmoqqtvxx0a2a4a4a7a9a0b0b3b4b6b5b8bxczcxc0c2c2c2c5c7c7cuhyctd/"},  // longer than DNS allows
  });
}

TEST(Url, HostsEndingInANumberAreIpv4) {
  // The last label decides: foo.0x ends in a number, so foo spoils the address, while 09x is no
  // number and the host stays a name. The last part fills the bytes left over: in 1.256 it covers
  // three, and 256 is 0.1.0, giving 1.0.1.0. Earlier parts stop at 255. A leading 0 means octal,
  // so 0177 is 127 and 09 fails.
  verificar({
      {"http://0x7f.1/", "http://127.0.0.1/"},
      {"http://0177.0.0.1/", "http://127.0.0.1/"},
      {"http://2130706433/", "http://127.0.0.1/"},
      {"http://4294967295/", "http://255.255.255.255/"},
      {"http://4294967296/", std::nullopt},
      {"http://1.256/", "http://1.0.1.0/"},
      {"http://256.1/", std::nullopt},
      {"http://1.2.3.4./", "http://1.2.3.4/"},
      {"http://1.2.3.4.5/", std::nullopt},
      {"http://0x/", "http://0.0.0.0/"},
      {"http://09/", std::nullopt},
      {"http://foo.0x/", std::nullopt},
      {"http://foo.09x/", "http://foo.09x/"},
      {"http://１２７.0.0.1/", "http://127.0.0.1/"},
      {"sc://1.2.3/", "sc://1.2.3/"},  // opaque hosts are not numbers
  });
}

TEST(Url, Ipv6IsParsedAndWrittenCompressed) {
  verificar({
      {"http://[0:0:0:0:0:0:0:1]/", "http://[::1]/"},
      {"http://[1:0:0:2::3:0]/", "http://[1::2:0:0:3:0]/"},
      {"http://[1:0:0:0:2:0:0:3]/", "http://[1::2:0:0:3]/"},
      {"http://[::ffff:1.2.3.4]/", "http://[::ffff:102:304]/"},
      {"http://[2001:DB8::1]:8080/", "http://[2001:db8::1]:8080/"},
      {"http://[1:2:3:4:5:6:7:8]/", "http://[1:2:3:4:5:6:7:8]/"},
      {"http://[1:2:3:4:5:6:7:8:9]/", std::nullopt},
      {"http://[1::2::3]/", std::nullopt},
      {"http://[::1.2.3.]/", std::nullopt},
      {"http://[::01.2.3.4]/", std::nullopt},
      {"http://[1::2/", std::nullopt},
      {"http://[::1]x/", std::nullopt},
  });
}

TEST(Url, PathsResolveDotSegmentsAndEncodeAsTheStandardSays) {
  // %2e counts as a dot, and climbing stops at the root, so /a/../../b ends as /b. The /. in
  // web+demo stays because without it the path's // would read as the start of a host. Backslashes
  // separate segments for http but not for sc, and the same split holds for escaping ' in the
  // query.
  verificar({
      {"http://h/a/./b/../c", "http://h/a/c"},
      {"http://h/a/%2e%2E/b", "http://h/b"},
      {"http://h/a/.%2e", "http://h/"},
      {"http://h/..", "http://h/"},
      {"http://h\\a\\b", "http://h/a/b"},
      {"http://h/a b/{}`^|", "http://h/a%20b/%7B%7D%60^|"},
      {"http://h/ação", "http://h/a%C3%A7%C3%A3o"},
      {"http://h/%zz%", "http://h/%zz%"},
      {"sc://x/..", "sc://x/"},  // an empty segment follows a final ".."
      {"sc://h\\a/", std::nullopt},
      {"sc:/a/../../b", "sc:/b"},
      {"web+demo:/.//not-a-host/", "web+demo:/.//not-a-host/"},
      {"sc:a b?c d#e f", "sc:a b?c%20d#e%20f"},
      {"http://h/?'\"<>#'\"<>`", "http://h/?%27%22%3C%3E#'%22%3C%3E%60"},
      {"sc://h/?'", "sc://h/?'"},
  });
}

TEST(Url, FileUrlsKeepDriveLettersAndDropLocalhost) {
  // A drive letter survives "..": two steps up from /C:/x still leave /C:, so y lands in C:/y. A
  // drive letter standing where the host would be moves into the path.
  verificar({
      {"file:///C|/x/../../y", "file:///C:/y"},
      {"file:c:/x", "file:///c:/x"},
      {"file://c:/x", "file:///c:/x"},
      {"file:///c:x/..", "file:///"},  // "c:x" is no drive letter
      {"file://localhost/x", "file:///x"},
      {"file://LOCALHOST/x", "file:///x"},
      {"file://host/x", "file://host/x"},
      {"file:\\\\host\\x", "file://host/x"},
      {"file:x", "file:///x"},
      {"file://u@h/", std::nullopt},
      {"file://h:80/", std::nullopt},
  });
}

TEST(Url, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  // %EF%BF%BD is U+FFFD. The cut-off E2 82 yields one, whereas ED A0 80 yields three, because A0
  // cannot follow ED and each byte fails by itself. The literal is split before the a, since \x82a
  // would be read as one escape.
  verificar({
      {"http://h/\xFF", "http://h/%EF%BF%BD"},
      {"http://h/\xC3", "http://h/%EF%BF%BD"},
      {"http://h/\xE2\x82"
       "a",
       "http://h/%EF%BF%BDa"},
      {"http://h/\xED\xA0\x80", "http://h/%EF%BF%BD%EF%BF%BD%EF%BF%BD"},  // no surrogates
      {"http://h/\xF0\x9F\x98\x80", "http://h/%F0%9F%98%80"},
  });
}

struct Campos {
  std::string entrada;
  std::string esquema, usuario, senha;
  std::optional<std::string> host;
  // Absent when the address names the scheme's default port, 443 for https and 80 for http, even
  // written 000080. sc has no default, so its 80 is kept.
  std::optional<std::uint16_t> porta;
  std::string caminho;
  // A bare ? or # gives an empty string; without the sign the value is nullopt.
  std::optional<std::string> consulta, fragmento;
};

TEST(Url, FieldsHoldTheSerialisedParts) {
  // The last @ ends the credentials and the first colon splits them: a@b@c has user a%40b, and
  // a:b:c@d has password b%3Ac.
  const Campos casos[] = {
      {"https://user:pw@host/", "https", "user", "pw", "host", std::nullopt, "/", std::nullopt, std::nullopt},
      {"http://a@b@c/", "http", "a%40b", "", "c", std::nullopt, "/", std::nullopt, std::nullopt},
      {"http://a:b:c@d/", "http", "a", "b%3Ac", "d", std::nullopt, "/", std::nullopt, std::nullopt},
      {"http://ü ;:[]@h/", "http", "%C3%BC%20%3B", "%5B%5D", "h", std::nullopt, "/", std::nullopt, std::nullopt},
      {"https://h:443/x?", "https", "", "", "h", std::nullopt, "/x", "", std::nullopt},
      {"https://h:8443/x#", "https", "", "", "h", 8443, "/x", std::nullopt, ""},
      {"http://h:000080/", "http", "", "", "h", std::nullopt, "/", std::nullopt, std::nullopt},
      {"sc://h:80", "sc", "", "", "h", 80, "", std::nullopt, std::nullopt},
      {"sc://", "sc", "", "", "", std::nullopt, "", std::nullopt, std::nullopt},
      {"mailto:a@b.c?subject=oi#x", "mailto", "", "", std::nullopt, std::nullopt, "a@b.c", "subject=oi", "x"},
      {"file:///tmp", "file", "", "", "", std::nullopt, "/tmp", std::nullopt, std::nullopt},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.entrada);
    auto url = analisar_url(caso.entrada);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->esquema, caso.esquema);
    EXPECT_EQ(url->usuario, caso.usuario);
    EXPECT_EQ(url->senha, caso.senha);
    EXPECT_EQ(url->host, caso.host);
    EXPECT_EQ(url->porta, caso.porta);
    EXPECT_EQ(url->caminho, caso.caminho);
    EXPECT_EQ(url->consulta, caso.consulta);
    EXPECT_EQ(url->fragmento, caso.fragmento);
  }
}

TEST(Url, PortsOutOfRangeOrNotNumbersFail) {
  // An empty port counts as none. The row of twenty digits does not fit in 64 bits either, so a
  // parser that checks the range only after summing the digits could wrap.
  verificar({
      {"http://h:65535/", "http://h:65535/"},
      {"http://h:65536/", std::nullopt},
      {"http://h:99999999999999999999/", std::nullopt},
      {"http://h:8x/", std::nullopt},
      {"http://h:/", "http://h/"},
      {"http://:80/", std::nullopt},
  });
}

}  // namespace
}  // namespace vorlane
