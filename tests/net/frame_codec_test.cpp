// Frames on the wire, the receive buffer that cuts them, and payload text.
#include "net/frame_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "net/frame_key_source.h"
#include "net/i_message.h"
#include "net/receive_buffer.h"

namespace {

using net::DecodeStatus;
using net::FrameKey;

// Pins the frame format byte by byte, then the buffer that cuts a stream into frames, then the
// payload text. A frame is a plain 16-bit length that counts the 6-byte header, the code under the
// frame's key, that key under the private key P, and the payload under the XOR of the two key
// bytes. Decoding first recovers the frame key with P, so both directions must use the same P. The
// buffer tests append encoded streams piecemeal and compare the frames taken out with those put
// in.
constexpr FrameKey P{0x5A, 0xC3};

// Shared by the tests whose result must not depend on the key. Its seed differs between runs, so
// those tests compare decoded values or the unscrambled length, not fixed wire bytes.
net::FrameKeySource g_keys;

// The fixed default key makes the bytes repeatable.
std::vector<std::uint8_t> Encode(std::int64_t code, std::string_view payload, FrameKey k = {0x12, 0x34}) {
  std::vector<std::uint8_t> out;
  net::EncodeFrame(code, payload, k, P, out);
  return out;
}

// The low byte goes first: code 0x0102 becomes 0x02 ^ 0x12 = 0x10 and then 0x01 ^ 0x34 = 0x35.
TEST(FrameCodec, WireLayout) {
  // L = 8; code 0x0102 ^ K; K ^ P; payload ^ (K[0] ^ K[1]) = ^ 0x26.
  EXPECT_EQ(Encode(0x0102, "AB"), (std::vector<std::uint8_t>{0x08, 0x00, 0x10, 0x35, 0x48, 0xF7, 0x67, 0x64}));
}

// FNV-1a over the bytes: the large frame is pinned by its digest.
std::uint32_t Digest(std::span<const std::uint8_t> bytes) {
  // Unsigned arithmetic wraps modulo 2^32, which FNV-1a relies on.
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

TEST(FrameCodec, WireBytesStayTheSameForEveryPayloadSize) {
  // The peers read these exact bytes; each size takes its own copy path.
  std::string large(3000, '\0');
  // As 7 is odd, the values repeat only after 256 bytes, so bytes swapped or shifted within a word
  // change the result.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + 3);
  // Codes keep their low 16 bits: 70000 is 0x11170, so 0x1170 is sent, and under the key {0x01,
  // 0x80} it reads 0x71, 0x91.
  const struct {
    std::int64_t code;
    std::string payload;
    FrameKey key;
    std::vector<std::uint8_t> head;  // the first bytes of the frame
    std::uint32_t digest;
  } cases[] = {
      {0x1234, "", {0x9C, 0x0E}, {0x06, 0x00, 0xA8, 0x1C, 0xC6, 0xCD}, 0x31a78232},
      {-1, "x", {0xFF, 0x7E}, {0x07, 0x00, 0x00, 0x81, 0xA5, 0xBD, 0xF9}, 0xbbf2894a},
      {70000,
       "sixteen bytes!!!",
       {0x01, 0x80},
       {0x16, 0x00, 0x71, 0x91, 0x5B, 0x43, 0xF2, 0xE8, 0xF9, 0xF5, 0xE4,
        0xE4, 0xEF, 0xA1, 0xE3, 0xF8, 0xF5, 0xE4, 0xF2, 0xA0, 0xA0, 0xA0},
       0xbce56923},
      {513, large, {0x3D, 0xA7}, {0xBE, 0x0B, 0x3C, 0xA5, 0x67, 0x64, 0x99, 0x90, 0x8B, 0x82}, 0x76f41e92},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload.size());
    const std::vector<std::uint8_t> bytes = Encode(c.code, c.payload, c.key);
    ASSERT_EQ(bytes.size(), c.payload.size() + 6);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + c.head.size()), c.head);
    EXPECT_EQ(Digest(bytes), c.digest);
    // Into a span with room to spare: the same bytes, nothing written past them.
    std::vector<std::uint8_t> room(bytes.size() + 8, 0xEE);
    // This overload writes from the start of the span and returns the frame's length, whereas the
    // vector overload appends.
    EXPECT_EQ(net::EncodeFrame(c.code, c.payload, c.key, P, std::span(room)), bytes.size());
    EXPECT_EQ(std::vector<std::uint8_t>(room.begin(), room.begin() + bytes.size()), bytes);
    EXPECT_EQ(room.back(), 0xEE);
    net::Frame frame;
    ASSERT_EQ(net::DecodeFrame(bytes, P, frame).status, DecodeStatus::Complete);
    EXPECT_EQ(frame.payload, c.payload);
    EXPECT_EQ(frame.key, c.key);
  }
}

TEST(FrameCodec, RoundTripOfCodesAndPayloads) {
  struct Case {
    std::int64_t sent;
    std::int16_t received;
    std::string payload;
  };
  // The received code is the low 16 bits read as signed: 65543 becomes 7, 32768 becomes -32768 and
  // 65535 becomes -1. The longest payload, 32761 bytes, makes a frame of 32767 with its header,
  // the largest length a signed 16-bit field holds.
  const Case cases[] = {
      {5, 5, "hello"},     {65536 + 7, 7, "code cut to 16 bits"},
      {32768, -32768, ""},  // the 6-byte frame
      {65535, -1, "负数"}, {-2, -2, std::string(net::g_maxPayloadLength, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    const auto bytes = Encode(c.sent, c.payload, g_keys.Next());
    net::Frame frame;
    const net::DecodeResult r = net::DecodeFrame(bytes, P, frame);
    ASSERT_EQ(r.status, DecodeStatus::Complete);
    EXPECT_EQ(r.length, static_cast<int>(c.payload.size() + 6));
    EXPECT_EQ(frame.code, c.received);
    EXPECT_EQ(frame.payload, c.payload);
  }
}

TEST(FrameCodec, EachFrameDrawsItsOwnKey) {
  std::set<std::pair<int, int>> keys;
  for (int i = 0; i < 16; ++i) {
    const auto bytes = Encode(1, "same", g_keys.Next());
    // The length is sent unscrambled: 4 payload bytes and 6 of header.
    EXPECT_EQ(bytes[0], 10);
    // Bytes 4 and 5 are the frame key XOR P. P is constant, so different pairs here mean different
    // keys.
    keys.insert({bytes[4], bytes[5]});
  }
  EXPECT_GT(keys.size(), 1u);
}

TEST(FrameKeySource, DrawsEveryIntegerFromMinus32768To32766AndNever32767) {
  // 2^21 draws over 65535 values leave one unseen with a chance near 1e-9.
  std::vector<int> seen(65536);
  // A fixed seed makes the count repeatable.
  net::FrameKeySource source(12345);
  for (int i = 0; i < (1 << 21); ++i) {
    const FrameKey k = source.Next();
    // b0 is the low byte, so the key {0xFF, 0x7F} counts at 0x7FFF.
    ++seen[k.b0 | k.b1 << 8];
  }
  EXPECT_EQ(seen[0x7FFF], 0) << "32767 is outside the range";
  // Exactly one slot is empty, and the check above says which, so the other 65535 values were all
  // drawn.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 1);
  EXPECT_NE(net::FrameKeySource().Next(), net::FrameKeySource().Next()) << "each source has its own seed";
}

TEST(FrameCodec, OversizedPayloadIsRefusedWithItsSize) {
  // Two bytes are already there: as encoding appends, an unchanged size afterwards shows that the
  // refusal left no partial frame behind.
  std::vector<std::uint8_t> out{1, 2};
  try {
    net::EncodeFrame(1, std::string(net::g_maxPayloadLength + 1, 'x'), {}, P, out);
    FAIL() << "no error";
  } catch (const std::length_error& e) {
    EXPECT_NE(std::string(e.what()).find("32762"), std::string::npos) << e.what();
  }
  EXPECT_EQ(out.size(), 2u);
}

TEST(FrameCodec, IncompleteAndMalformedHeaders) {
  net::Frame frame;
  const auto whole = Encode(1, "abcdef");
  // Five bytes are less than a header. Eleven hold the header but are one short of the 12 it
  // announces. Both mean waiting for more data.
  EXPECT_EQ(net::DecodeFrame(std::span(whole).first(5), P, frame).status, DecodeStatus::Incomplete);
  EXPECT_EQ(net::DecodeFrame(std::span(whole).first(11), P, frame).status, DecodeStatus::Incomplete);
  // A length below the 6 header bytes can never become a frame, so it is malformed rather than
  // incomplete. It is read as signed: 0xFF 0xFF comes back as -1.
  for (int length : {5, 0, -1, -32768}) {
    const std::uint8_t header[6] = {
        static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>((length >> 8) & 0xFF), 0, 0, 0, 0};
    const net::DecodeResult r = net::DecodeFrame(header, P, frame);
    EXPECT_EQ(r.status, DecodeStatus::Malformed) << length;
    EXPECT_EQ(r.length, length);
  }
}

TEST(FrameCodec, WordWiseScrambleMatchesBytewiseAtAnyLengthAndAlignment) {
  std::vector<std::uint8_t> src(200), dst(200);
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // The source offset stays at 3 while the target runs through 0 to 7, which covers each relative
  // alignment within an 8-byte word.
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t n = 0; n <= 100; ++n) {
      // Refilled for each length, so a byte written outside the range cannot hide behind an
      // earlier round.
      std::fill(dst.begin(), dst.end(), 0xEE);
      net::ScrambleCopy(dst.data() + offset, src.data() + 3, n, 0xA5);
      for (std::size_t i = 0; i < dst.size(); ++i) {
        const bool inside = i >= offset && i < offset + n;
        const std::uint8_t want = inside ? static_cast<std::uint8_t>(src[3 + i - offset] ^ 0xA5) : 0xEE;
        ASSERT_EQ(dst[i], want) << "offset " << offset << " n " << n << " at " << i;
      }
    }
  }
  // In place and onto an overlapping range below, as the receive buffer
  // moves its tail to the front.
  for (std::size_t shift = 0; shift < 40; ++shift) {
    // Shift 0 is in place; the ranges overlap whenever shift is below n. The largest access ends
    // at 5 + 39 + 150 = 194, inside the 200 bytes. Results are compared with `src`, since the
    // buffer overwrites its own source.
    for (std::size_t n = 0; n <= 150; ++n) {
      std::vector<std::uint8_t> buffer = src;
      net::ScrambleCopy(buffer.data() + 5, buffer.data() + 5 + shift, n, 0x3C);
      for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(buffer[5 + i], static_cast<std::uint8_t>(src[5 + shift + i] ^ 0x3C))
            << "shift " << shift << " n " << n << " at " << i;
    }
  }
}

TEST(ReceiveBuffer, BurstLargerThanTheBufferIsTakenAsRoomAllows) {
  // Three maximum-size frames: more than fits at once. Each step reads only
  // the free room and the frames come out whole and in order.
  std::vector<std::uint8_t> stream;
  for (int code = 1; code <= 3; ++code)
    net::EncodeFrame(code, std::string(net::g_maxPayloadLength, static_cast<char>('a' + code)), g_keys.Next(), P,
                     stream);
  net::ReceiveBuffer buffer;
  std::size_t fed = 0;
  std::vector<net::Frame> frames;
  // The step limit ends the test with a failure instead of a hang if the buffer stops taking
  // bytes.
  for (int step = 0; step < 10 && frames.size() < 3; ++step) {
    // Append returns how much it took, which may be less than offered; the rest is offered again
    // once TakeFrame has freed room.
    fed += buffer.Append(std::span(stream).subspan(fed));
    net::Frame frame;
    if (buffer.TakeFrame(P, frame).status == DecodeStatus::Complete) frames.push_back(frame);
  }
  EXPECT_EQ(fed, stream.size());
  ASSERT_EQ(frames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(frames[i].code, i + 1);
    EXPECT_EQ(frames[i].payload, std::string(net::g_maxPayloadLength, static_cast<char>('b' + i)));
  }
  EXPECT_EQ(buffer.Length(), 0u);
}

TEST(ReceiveBuffer, FramesCrossingTheEndSurviveCompaction) {
  // Frames of many sizes fed in odd chunks, so the tail moves to the front
  // many times with a partial frame in it.
  std::vector<std::uint8_t> stream;
  std::vector<std::string> sent;
  for (int i = 0; i < 300; ++i) {
    // Sizes run from 0 to 1499 without repeating, because 97 and 1500 share no factor; frame 0 has
    // an empty payload and frame 16 has 1552 % 1500 = 52 bytes.
    sent.push_back(std::string(static_cast<std::size_t>(i * 97 % 1500), static_cast<char>('A' + i % 26)));
    net::EncodeFrame(i, sent.back(), g_keys.Next(), P, stream);
  }
  net::ReceiveBuffer buffer;
  std::size_t fed = 0;
  std::size_t got = 0;
  while (got < sent.size()) {
    fed += buffer.Append(std::span(stream).subspan(fed, std::min<std::size_t>(777, stream.size() - fed)));
    net::Frame frame;
    // Takes out every complete frame before the next chunk, so that only a partial frame stays
    // behind.
    while (buffer.TakeFrame(P, frame).status == DecodeStatus::Complete) {
      ASSERT_EQ(frame.code, static_cast<int>(got));
      ASSERT_EQ(frame.payload, sent[got]);
      ++got;
    }
    ASSERT_LE(fed, stream.size());
  }
}

TEST(IMessage, PayloadTextIsWellFormedUtf8) {
  // Some literals are split because a hex escape takes every hex digit after it: "\xFFb" would be
  // read as one escape. A cut sequence becomes one U+FFFD, the overlong form one for each of its
  // two bytes.
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"plain ascii text, longer than a word", "plain ascii text, longer than a word"},
      {"中文 \xEF\xBF\xBD", "中文 \xEF\xBF\xBD"},  // a real U+FFFD stays
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},                                     // a stray byte
      {"x\xE4\xBD", "x\xEF\xBF\xBD"},            // a cut sequence
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // an overlong form
  };
  for (const auto& c : cases) {
    IMessage m;
    m.MergeFrom(c.bytes);
    EXPECT_EQ(m.data(), c.text) << c.bytes;
    // The outgoing side repairs text in the same way.
    EXPECT_EQ(IMessage(c.bytes).ToByteArray(), c.text);
  }
}

}  // namespace
