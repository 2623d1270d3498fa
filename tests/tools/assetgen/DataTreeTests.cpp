#include <IL/il.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/graphics/overlay/Font.h"
#include "host/Files.h"
#include "tests/support/GLTestContext.h"
#include "tests/tools/assetgen/DataPaths.h"

namespace {

bool InRunTree(const std::string& path) { return std::filesystem::is_regular_file(host::ResolvePath(path)); }

std::vector<PicturePath> AllPictures() {
    std::vector<PicturePath> all = kUiPictures;
    all.insert(all.end(), kEffectPictures.begin(), kEffectPictures.end());
    return all;
}

// DevIL set up as the renderer sets it: images arrive bottom row first.
class DevILImage {
public:
    DevILImage() {
        ilInit();
        ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
        ilEnable(IL_ORIGIN_SET);
        id = ilGenImage();
        ilBindImage(id);
    }
    ~DevILImage() { ilDeleteImage(id); }

    bool Load(const std::string& path) {
        ilBindImage(id);
        return ilLoadImage(host::ResolvePath(path).c_str()) == IL_TRUE && ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE) == IL_TRUE;
    }
    int Width() const { return ilGetInteger(IL_IMAGE_WIDTH); }
    int Height() const { return ilGetInteger(IL_IMAGE_HEIGHT); }
    // Alpha at a point given as fractions of the picture, (0, 0) at the bottom left.
    int AlphaAt(float fx, float fy) const {
        const int x = static_cast<int>(fx * (Width() - 1)), y = static_cast<int>(fy * (Height() - 1));
        return ilGetData()[(static_cast<size_t>(y) * Width() + x) * 4 + 3];
    }
    // RGBA of pixel (x, y), row 0 at the bottom.
    const uint8_t* PixelAt(int x, int y) const { return ilGetData() + (static_cast<size_t>(y) * Width() + x) * 4; }
    int MaxAlpha() const {
        const uint8_t* data = ilGetData();
        int best = 0;
        for (size_t i = 3; i < static_cast<size_t>(Width()) * Height() * 4; i += 4) best = std::max(best, int(data[i]));
        return best;
    }

private:
    ILuint id = 0;
};

// A box in fractions of a picture, (0, 0) at the bottom left.
struct FractionBox {
    float left, bottom, right, top;
};

// Where the set-up screen shows an element over a player card, in fractions of the card: centres
// as fractions of the 1280 x 720 frame, sizes in pixels, slot columns 0.16 apart.
FractionBox BoxOverCard(int slot, float baseX, float y, float width, float height) {
    const float cardX = (0.28f + 0.16f * slot) * 1280.0f, cardY = 0.65f * 720.0f;
    const float cardWidth = 180.0f, cardHeight = 256.0f;
    const float x = (baseX + 0.16f * slot) * 1280.0f;
    y *= 720.0f;
    return {(x - width / 2 - (cardX - cardWidth / 2)) / cardWidth, (y - height / 2 - (cardY - cardHeight / 2)) / cardHeight,
            (x + width / 2 - (cardX - cardWidth / 2)) / cardWidth, (y + height / 2 - (cardY - cardHeight / 2)) / cardHeight};
}

// The card's label is the only white ink low on the card (the slot tag is at its top).
bool IsLabelInk(const uint8_t* rgba) { return rgba[0] > 225 && rgba[1] > 225 && rgba[2] > 225 && rgba[3] > 200; }

// A joined player's card shows the back hint (not the lead) or the level-select hint (the lead)
// over its lower part; neither may cover the card's colour label, on any slot.
TEST(DataTree, PlayerCardLabelIsClearOfTheHintsOverIt) {
    DevILImage image;
    for (int slot = 0; slot < 4; ++slot) {
        const std::string card = "data/texture/Setup/guiP" + std::to_string(slot + 1) + "Select.tga";
        SCOPED_TRACE(card);
        ASSERT_TRUE(image.Load(card));
        const FractionBox hints[2] = {BoxOverCard(slot, 0.25f, 0.52f, 128, 64), BoxOverCard(slot, 0.265f, 0.52f, 145, 64)};
        int labelPixels = 0, coveredPixels = 0;
        for (int y = 0; y < image.Height() / 2; ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                if (!IsLabelInk(image.PixelAt(x, y))) continue;
                ++labelPixels;
                const float fx = (x + 0.5f) / image.Width(), fy = (y + 0.5f) / image.Height();
                for (const FractionBox& hint : hints) {
                    if (fx > hint.left && fx < hint.right && fy > hint.bottom && fy < hint.top) {
                        ++coveredPixels;
                        break;
                    }
                }
            }
        }
        EXPECT_GT(labelPixels, 50) << "no label on the card's lower half";
        EXPECT_EQ(coveredPixels, 0);
    }
}

// How to play queues "Pg 1" to "Pg 3" at size 1.5 from x 0.888, left of its right page arrow
// (centre 0.95, 0.03515625 wide): the game's font must fit each number into that room.
TEST(DataTree, PageNumberEndsLeftOfTheRightPageArrow) {
    GLTestContext context(64, 64);
    ASSERT_TRUE(context.IsReady());
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    Font font;
    ASSERT_EQ(font.Load(library, "data/fonts/ravelmono_modified.ttf"), kFontLoaded);
    const float scale = GetTextScale(1.5f);
    for (const std::string text : {"Pg 1", "Pg 2", "Pg 3"}) {
        float pen = 0.888f, right = pen;
        for (char c : text) {
            const Glyph& glyph = font.glyphs[static_cast<size_t>(c - 32)];
            if (glyph.width > 0) right = pen + static_cast<float>(glyph.bearingX + glyph.width) * scale;
            pen += static_cast<float>(glyph.advance) * scale;
        }
        EXPECT_LE(right, 0.95f - 0.03515625f / 2) << text;
    }
    font.Release();
    FT_Done_FreeType(library);
}

struct WavInfo {
    bool valid = false;
    int channels = 0;
    int rate = 0;
    float seconds = 0.0f;
    float peak = 0.0f;  // loudest sample, 1 = full scale
};

// Reads a 16-bit PCM WAV file as assetgen writes it.
WavInfo ReadWav(const std::string& path) {
    WavInfo info;
    std::ifstream in(host::ResolvePath(path), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Anything shorter than the 44-byte header is turned away before the fixed offsets below are
    // read; valid then stays false.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return info;
    int16_t format, channels, bits;
    int32_t rate, dataBytes;
    std::memcpy(&format, &bytes[20], 2);
    std::memcpy(&channels, &bytes[22], 2);
    std::memcpy(&rate, &bytes[24], 4);
    std::memcpy(&bits, &bytes[34], 2);
    std::memcpy(&dataBytes, &bytes[40], 4);
    // Format 1 is plain PCM. The sign of dataBytes is tested before the cast, and the samples must
    // fit behind the header.
    if (format != 1 || bits != 16 || dataBytes <= 0 || static_cast<size_t>(dataBytes) + 44 > bytes.size()) return info;
    int peak = 0;
    for (int32_t i = 0; i < dataBytes / 2; ++i) {
        int16_t s;
        std::memcpy(&s, &bytes[44 + static_cast<size_t>(i) * 2], 2);
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    info.valid = true;
    info.channels = channels;
    info.rate = rate;
    // Samples over channels gives frames: 176400 bytes in stereo are 88200 samples, 44100 frames,
    // one second at 44100.
    info.seconds = static_cast<float>(dataBytes / 2 / channels) / static_cast<float>(rate);
    info.peak = static_cast<float>(peak) / 32767.0f;
    return info;
}

TEST(DataTree, EveryNamedFileIsInTheRunTree) {
    for (const PicturePath& picture : AllPictures()) EXPECT_TRUE(InRunTree(picture.path)) << picture.path;
    for (const SoundPath& sound : kSounds) EXPECT_TRUE(InRunTree(sound.path)) << sound.path;
    for (const char* font : kFonts) EXPECT_TRUE(InRunTree(font)) << font;
}

TEST(DataTree, EveryPictureLoadsThroughDevILInTheShapeItIsShown) {
    DevILImage image;
    for (const PicturePath& picture : AllPictures()) {
        SCOPED_TRACE(picture.path);
        ASSERT_TRUE(image.Load(picture.path));
        // Same aspect as on screen (within a pixel of rounding); smooth gradients may be stored at
        // half size, everything else at least at the size it is shown.
        const float shown = static_cast<float>(picture.width) / picture.height;
        const float stored = static_cast<float>(image.Width()) / image.Height();
        EXPECT_NEAR(stored, shown, shown * 0.02f);
        // Checking the width is enough, as the aspect test above ties the height to it.
        EXPECT_GE(image.Width() * 2, picture.width);
        EXPECT_GT(image.MaxAlpha(), 60) << "picture is empty";
    }
}

TEST(DataTree, PicturesArriveUprightInBothFileFormats) {
    DevILImage image;
    // The keyboard icon (TGA) fills its upper left and leaves the lower right to the digit badge;
    // the badge (PNG) is the other way round.
    ASSERT_TRUE(image.Load("data/texture/Setup/guiKeyboardIcon.tga"));
    EXPECT_GT(image.AlphaAt(0.3f, 0.6f), 200);
    EXPECT_EQ(image.AlphaAt(0.8f, 0.15f), 0);
    ASSERT_TRUE(image.Load("data/texture/Setup/gui1Blue.png"));
    EXPECT_GT(image.AlphaAt(0.75f, 0.25f), 200);
    EXPECT_EQ(image.AlphaAt(0.2f, 0.8f), 0);
}

TEST(DataTree, EffectSoundsAreShortDistinctAndUnclipped) {
    // Holds whole file contents; inserting a copy of an earlier sound adds nothing and returns
    // false.
    std::set<std::vector<char>> contents;
    for (const SoundPath& sound : kSounds) {
        const std::string path = sound.path;
        if (path.size() < 4 || path.substr(path.size() - 4) != ".wav") continue;
        SCOPED_TRACE(path);
        const WavInfo wav = ReadWav(path);
        ASSERT_TRUE(wav.valid);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_GT(wav.seconds, 0.03f);
        EXPECT_LT(wav.seconds, 2.5f);
        EXPECT_GT(wav.peak, 0.5f) << "too quiet";
        EXPECT_LT(wav.peak, 0.95f) << "clipped";
        std::ifstream in(host::ResolvePath(path), std::ios::binary);
        EXPECT_TRUE(contents.insert({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}).second)
            << "same as another sound";
    }
}

TEST(DataTree, EverySoundLoadsThroughTheAudioModule) {
    // Must come before AudioInit. The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioInit();
    if (g_AudioDisabled) {
        // GTEST_SKIP returns from the test, so the shutdown has to come first.
        AudioShutdown();
        GTEST_SKIP() << "no audio output could be opened";
    }
    for (const SoundPath& sound : kSounds) {
        AudioLoadStream(sound.name, sound.path);
        EXPECT_EQ(g_AudioResult, kAudioOk) << sound.path;
        EXPECT_NE(AudioFindSound(sound.name), host::kNoSound) << sound.path;
    }
    AudioReleaseSounds();
    AudioShutdown();
}

}  // namespace
