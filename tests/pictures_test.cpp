// Picture files: what a bad file does to the loader, and that the nine
// shipped pictures are exactly what their pixel maps say, in their buffers.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "shell/profiles.h"
#include "test_support.h"
#include "toolkit/pictures.h"
#include "tools/picture_source.h"

namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A picture file: any kind byte and source, the header's length, then a
// record claiming width x height, cut or padded to dataBytes bytes of data.
std::vector<std::uint8_t> PictureFile(int kind, int length, int width, int height, int dataBytes) {
  // Kind, source 1234:5678, length; then the record's width and height.
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(kind), 0x34, 0x12, 0x78, 0x56};
  for (int field : {length, width, height}) {
    bytes.push_back(static_cast<std::uint8_t>(field & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(field >> 8));
  }
  // Colour 9 in every pixel: planes 0 and 3 set.
  int slice = (width + 7) / 8;
  for (int i = 4; i < dataBytes; ++i) {
    int plane = (i - 4) / slice % 4;
    bytes.push_back(plane == 0 || plane == 3 ? 0xFF : 0x00);
  }
  bytes.resize(7 + dataBytes);
  return bytes;
}

// The message of the fatal stop that body ends in, or "" when it returns.
std::string FatalMessage(const std::function<void()>& body) {
  try {
    body();
  } catch (const headless::FatalError& fatal) {
    return fatal.message;
  }
  return "";
}

// The rows of a pixel map as they stand in the file.
std::vector<std::string> MapRows(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != ';') rows.push_back(line);
  return rows;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

}  // namespace

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshScreen();
    folder = std::filesystem::temp_directory_path() / ("molo-pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(Pictures, BadFilesStopWithTheirMessageAndTheName) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;  // empty: no file at all
    const char* message;
  };
  const Case kCases[] = {
      // Name ............................ File ............................ Message
      {"missing", {}, "File not found"},
      {"header cut short", {0xFD, 0, 0}, "Bad file mode"},
      {"fewer bytes than the length", PictureFile(0xFD, 1404, 50, 50, 1000), "Bad file mode"},
      {"length over the buffer", PictureFile(0xFD, 1521, 50, 50, 1521), "Bad file mode"},
      {"record larger than the length", PictureFile(0xFD, 1000, 50, 50, 1000), "Bad file mode"},
      {"length too short for a record", PictureFile(0xFD, 3, 0, 0, 3), "Bad file mode"},
  };
  for (const Case& c : kCases) {
    std::string path = folder / "vis10.bmp";
    std::filesystem::remove(path);
    if (!c.bytes.empty()) WriteBytes(path, c.bytes);
    std::array<std::uint8_t, kSmallPictureBufferSize> buffer{};
    std::string message = FatalMessage([&] { LoadPicture(path, buffer); });
    EXPECT_TRUE(StartsWith(message, std::string(c.message) + ": " + path))
        << c.name << ": " << message;
  }
}

TEST_F(Pictures, AnyKindAndSourceLoadAndAFullBufferIsAccepted) {
  // Kind 0x00, source 1234:5678, and a length that fills the small buffer to
  // its last byte around a 50 by 50 record.
  std::string path = folder / "vis20.bmp";
  WriteBytes(path, PictureFile(0x00, kSmallPictureBufferSize, 50, 50, kSmallPictureBufferSize));
  std::array<std::uint8_t, kSmallPictureBufferSize> buffer{};
  LoadPicture(path, buffer);
  PutImage(590, 430, buffer);  // exactly at the bottom-right corner
  for (int y = 420; y <= 479; ++y)
    for (int x = 580; x <= 639; ++x)
      ASSERT_EQ(x >= 590 && y >= 430 ? 9 : 0, headless::Pixel(x, y)) << x << "," << y;
}

TEST_F(Pictures, ShippedPicturesAreTheirSourcesAndFitTheirPlaces) {
  struct Shipped {
    const char* name;
    std::span<std::uint8_t> buffer;  // the buffer the game loads it into
    int width, height;               // 0: any size that fits its place
    int x, y;                        // where the game places it
  };
  const Shipped kShipped[] = {
      // Name    Buffer                   Size      Placed at
      {"velto", state.logoBuffer, 0, 0, 120, 380},           // start-up screen
      {"vis10", state.smallPicture[0], 50, 50, 140, 80},     // menu entry 1
      {"vis20", state.smallPicture[1], 50, 50, 20, 20},      // first grid cell
      {"vis30", state.smallPicture[2], 50, 50, 190, 110},    // menu entry 1
      {"vis40", state.smallPicture[3], 50, 50, 570, 270},    // last grid cell
      {"drie20", state.menuPicture[0], 100, 100, 380, 70},   // menu entry 3
      {"vier20", state.menuPicture[1], 100, 100, 140, 190},  // menu entry 4
      {"vijf20", state.menuPicture[2], 100, 100, 260, 190},  // menu entry 5
      {"zes20", state.menuPicture[3], 100, 100, 380, 190},   // menu entry 6
  };
  std::vector<Shipped> shipped(std::begin(kShipped), std::end(kShipped));
  // The start screen's animals, each placed where the first of twelve stands.
  std::vector<std::string> animals;
  for (int i = 0; i < kProfilesMax; ++i) animals.push_back(AnimalPicture(i).substr(0, AnimalPicture(i).find('.')));
  for (const std::string& animal : animals)
    shipped.push_back({animal.c_str(), state.animalPicture, kAnimalPictureSize, kAnimalPictureSize, 112, 52});
  for (const Shipped& s : shipped) {
    SCOPED_TRACE(s.name);
    std::string picture = DataDir() + "/" + s.name + ".bmp";
    std::vector<std::uint8_t> record;
    std::string error;
    ASSERT_TRUE(ReadPictureSource(DataDir() + "/art/" + s.name + ".txt", record, error)) << error;
    // The shipped file is what the tool makes of its source, byte for byte.
    EXPECT_EQ(PictureFileBytes(record), ReadBytes(picture));

    LoadPicture(picture, s.buffer);
    int width = s.buffer[0] | s.buffer[1] << 8, height = s.buffer[2] | s.buffer[3] << 8;
    if (s.width != 0) {
      EXPECT_EQ(s.width, width);
      EXPECT_EQ(s.height, height);
    }
    // Placed on the grey screen it shows every character of its map; placed
    // again it leaves the screen as it was.
    std::vector<std::string> rows = MapRows(DataDir() + "/art/" + s.name + ".txt");
    ASSERT_EQ(static_cast<std::size_t>(height), rows.size());
    ClearScreen();
    PutImage(s.x, s.y, s.buffer);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(PixelKeyColour(rows[y][x]), headless::Pixel(s.x + x, s.y + y)) << x << "," << y;
    PutImage(s.x, s.y, s.buffer);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(0, headless::Pixel(x, y)) << x << "," << y;
  }
  // A real picture one pixel past the right or the bottom edge is refused,
  // naming its file and its size; a saved rectangle has no file to name.
  const std::span<const std::uint8_t> apple = state.smallPicture[0];
  const std::string file = DataDir() + "/vis10.bmp is 50x50 pixels, too large to place at ";
  EXPECT_EQ("", FatalMessage([&] { PutImage(590, 430, apple); }));
  EXPECT_EQ("Illegal function call: " + file + "(591, 430)", FatalMessage([&] { PutImage(591, 430, apple); }));
  EXPECT_EQ("Illegal function call: " + file + "(590, 431)", FatalMessage([&] { PutImage(590, 431, apple); }));
  std::array<std::uint8_t, kSmallPictureBufferSize> saved{};
  SaveRect(0, 0, 49, 49, saved);
  EXPECT_EQ("Illegal function call", FatalMessage([&] { PutImage(591, 430, saved); }));
}
