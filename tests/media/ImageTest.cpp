/*
 * Saves, loads, halves, clears, copies, dithers and purges 32-bit images and compares the results
 * pixel by pixel or byte by byte. Pixels are packed as 0xAARRGGBB. The tests write images under
 * bare file names in the fixture's temporary folder, then read them back through the constructor
 * or hand the raw bytes to a decoder. Refusals are checked by searching the captured fatal message
 * for a fragment, so rewording a message breaks them. memoryImageFileBytes is one count shared by
 * the live images, so an extra image alive at a check changes the expected number.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include "MediaTestSupport.h"
#include "core/ErrorManager.h"
#include "core/LittleEndian.h"
#include "media/JpegCodec.h"
#include "media/MemoryImageFile.h"
#include "support/FatalMessage.h"

namespace {

class ImageTest : public MediaTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: it creates the engine and sets `files`, which is null
        // until then.
        MediaTest::SetUp();
        files->bUseWad = false;
    }

    // A small image whose every pixel differs, alpha included.
    static std::unique_ptr<MemoryImageFile> sample(int32_t width, int32_t height)
    {
        auto image = std::make_unique<MemoryImageFile>(width, height);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Each channel has its own step in x and y, so swapped channels, rows or columns
                // show up. For example (1, 0) holds 0x11233547 and (0, 1) holds 0x20406080.
                image->pixel(x, y) = 0x10203040u * uint32_t(y + 1) + 0x01030507u * uint32_t(x);
            }
        }
        return image;
    }

    // orMask is applied to `a` only, which lets an original with alpha be compared with a copy
    // that was read back as opaque. A size mismatch returns before the loops index either image,
    // but the calling test goes on.
    static void expectSamePixels(const MemoryImageFile& a, const MemoryImageFile& b, uint32_t orMask = 0)
    {
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        for (int32_t y = 0; y < a.height; ++y) {
            for (int32_t x = 0; x < a.width; ++x) {
                EXPECT_EQ(a.pixel(x, y) | orMask, b.pixel(x, y)) << x << "," << y;
            }
        }
    }
};

TEST_F(ImageTest, TgaRoundTripAndHeader)
{
    auto image = sample(3, 2);
    ASSERT_TRUE(image->saveTGA(u"a.tga"));
    std::vector<uint8_t> bytes = readBytes("a.tga");
    // An 18-byte header plus six pixels of 4 bytes make 42, so nothing may follow the pixels.
    ASSERT_EQ(bytes.size(), 18u + 3 * 2 * 4);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(readU16LE(&bytes[12]), 3);
    EXPECT_EQ(readU16LE(&bytes[14]), 2);
    EXPECT_EQ(bytes[16], 32);
    // The low four bits give 8 bits of alpha. Bit 5 is clear, which in TGA means that rows run
    // from bottom to top.
    EXPECT_EQ(bytes[17], 0x08);
    EXPECT_EQ(readU32LE(&bytes[18]), image->pixel(0, 1));  // the bottom row comes first

    MemoryImageFile read(0, u"a.tga");
    EXPECT_TRUE(read.bHasAlpha);
    expectSamePixels(*image, read);
    // `image` and `read` are both alive here with 24 bytes of pixels each, 48 in total.
    EXPECT_EQ(memoryImageFileBytes, 2 * 3 * 2 * 4);

    MemoryImageFile sizeOnly(MemoryImageFile::kSizeOnly, u"a.tga");
    EXPECT_EQ(sizeOnly.width, 3);
    EXPECT_EQ(sizeOnly.getPixels(), nullptr);
    // A name holding ".jpg" but also ".tga" is a TGA.
    std::filesystem::copy_file("a.tga", "b.jpg.tga");
    EXPECT_EQ(MemoryImageFile(0, u"b.jpg.tga").width, 3);

    // An image ID field between the header and the pixels is skipped.
    std::vector<uint8_t> withId = bytes;
    const std::vector<uint8_t> id = {'s', 'h', 'o', 't', 0};
    // Byte 0 of the header is the length of the ID field, here 5, so the pixels move from offset
    // 18 to 23.
    withId[0] = uint8_t(id.size());
    withId.insert(withId.begin() + 18, id.begin(), id.end());
    writeBytes("id.tga", withId);
    expectSamePixels(*image, MemoryImageFile(0, u"id.tga"));
    // So is a colour map after the ID field: two entries of 15 bits take two bytes each.
    std::vector<uint8_t> withMap = withId;
    // Byte 1 announces a colour map, bytes 5 and 6 count its entries and byte 7 gives the bits per
    // entry. The pixels now start at 18 + 5 + 4 = 27.
    withMap[1] = 1;
    withMap[5] = 2;
    withMap[7] = 15;
    const std::vector<uint8_t> map = {1, 2, 3, 4};
    withMap.insert(withMap.begin() + 18 + std::ptrdiff_t(id.size()), map.begin(), map.end());
    writeBytes("map.tga", withMap);
    expectSamePixels(*image, MemoryImageFile(0, u"map.tga"));
}

TEST_F(ImageTest, BmpRoundTripAndLayout)
{
    MemoryImageFile one(1, 1);
    one.pixel(0, 0) = 0x12345678;
    ASSERT_TRUE(one.saveBMP(u"one.bmp"));
    std::vector<uint8_t> bytes = readBytes("one.bmp");
    // BMP rows are padded to a multiple of four bytes, so one pixel of 3 bytes takes 4; with 54
    // bytes of headers that gives 58.
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_EQ(readU32LE(&bytes[2]), 58u);
    EXPECT_EQ(readU32LE(&bytes[10]), 54u);
    // Blue, green and red come first, then the padding byte; the alpha 0x12 is not stored.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54, bytes.end()), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0}));

    auto image = sample(5, 3);  // rows of 15 bytes padded to 16
    ASSERT_TRUE(image->saveBMP(u"five.bmp"));
    MemoryImageFile read(MemoryImageFile::kSizeOnly, u"five.bmp");  // BMP ignores the size-only flag
    EXPECT_FALSE(read.bHasAlpha);
    expectSamePixels(*image, read, 0xFF000000u);

    // Wider than any fixed row buffer would allow.
    MemoryImageFile wide(3000, 1);
    wide.clear(nullptr, true);
    ASSERT_TRUE(wide.saveBMP(u"wide.bmp"));
    // clear left 0x00FFFFFF in memory; the alpha of 0xFF comes from reading a format without
    // alpha.
    EXPECT_EQ(MemoryImageFile(0, u"wide.bmp").pixel(2999, 0), 0xFFFFFFFFu);
}

TEST_F(ImageTest, JpegRoundTripHeaderOnlyAndErrors)
{
    MemoryImageFile image(16, 8);
    image.clear(nullptr, false);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            image.pixel(x, y) = 0x00C08040;
        }
    }
    ASSERT_TRUE(image.saveJPG(95, u"a.jpg"));
    MemoryImageFile read(0, u"a.jpg");
    ASSERT_EQ(read.width, 16);
    ASSERT_EQ(read.height, 8);
    EXPECT_FALSE(read.bHasAlpha);
    for (int shift = 0; shift < 24; shift += 8) {
        // JPEG is lossy, so each colour channel may be off by up to 3. The shifts 0, 8 and 16
        // compare 0x40, 0x80 and 0xC0.
        EXPECT_NEAR(int((read.pixel(5, 5) >> shift) & 0xFF), int((0x00C08040u >> shift) & 0xFF), 3);
    }
    EXPECT_EQ(read.pixel(5, 5) >> 24, 0xFFu);
    MemoryImageFile header(MemoryImageFile::kSizeOnly, u"a.jpg");
    EXPECT_EQ(header.height, 8);
    EXPECT_EQ(header.getPixels(), nullptr);

    std::vector<uint8_t> bytes = readBytes("a.jpg");
    MemoryImageFile target(1, 1);
    // With the last 40 bytes gone, the decoder runs out of data before the image ends and asks for
    // more, which is fatal for a memory buffer.
    EXPECT_NE(fatalMessage([&] { target.loadJPG(bytes.data(), uint32_t(bytes.size()) - 40); })
                  .find(u"Should not ever be called.\n Function: kb_fill_input_buffer()"),
              std::u16string::npos);
    // Skipping four bytes removes the start-of-image marker that libjpeg expects first, so this
    // failure arrives through the library's error handler.
    EXPECT_NE(fatalMessage([&] { target.loadJPG(bytes.data() + 4, 50); }).find(u"my_error_exit"),
              std::u16string::npos);

    // A greyscale JPEG is refused.
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be set before jpeg_create_compress, which can already report errors
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long length = 0;
    // Given a null buffer and zero length, jpeg_mem_dest allocates the output with malloc.
    // jpeg_destroy_compress does not release it, so the bytes are copied to `grey` and `out` is
    // freed by hand.
    jpeg_mem_dest(&info, &out, &length);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // The defaults are derived from in_color_space, so the input fields have to be filled in
    // before this call.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    uint8_t row[8] = {};
    while (info.next_scanline < 8) {
        JSAMPROW p = row;
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> grey(out, out + length);
    jpeg_destroy_compress(&info);
    std::free(out);
    EXPECT_NE(fatalMessage([&] { target.loadJPG(grey.data(), uint32_t(grey.size())); }).find(u"Not implemented."),
              std::u16string::npos);
}

TEST_F(ImageTest, MalformedFilesAreRefused)
{
    auto image = sample(4, 4);
    ASSERT_TRUE(image->saveTGA(u"good.tga"));
    ASSERT_TRUE(image->saveBMP(u"good.bmp"));
    const std::vector<uint8_t> tga = readBytes("good.tga");
    const std::vector<uint8_t> bmp = readBytes("good.bmp");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char16_t* message;
    };
    // Takes the bytes by value, so the good files stay intact and calls can be nested to change
    // several bytes.
    auto edit = [](std::vector<uint8_t> b, size_t at, uint8_t value) {
        b[at] = value;
        return b;
    };
    // Each row spoils one thing in a valid 4 by 4 file. Setting byte 13, the high byte of the TGA
    // width, to 0x80 gives 0x8004, negative as a signed 16-bit number. Byte 10 of the BMP is the
    // pixel offset: 255 lies beyond a file of 54 + 48 = 102 bytes. The colour map row claims
    // 0xFF00 entries of 4 bytes. The last row has intact bytes; only its upper-case extension is
    // refused.
    const Case cases[] = {
        {"x.tga", edit(tga, 2, 10), u"TGA is compressed."},
        {"x.tga", edit(tga, 16, 24), u"TGA depth is not 32 bits"},
        {"x.tga", edit(tga, 17, 0x28), u"TGA is flipped vertically."},
        {"x.tga", std::vector<uint8_t>(tga.begin(), tga.end() - 1), u"TGA is cut off."},
        {"x.tga", std::vector<uint8_t>(tga.begin(), tga.begin() + 10), u"TGA is cut off."},
        {"x.tga", edit(tga, 13, 0x80), u"TGA size is negative."},
        {"x.tga", edit(tga, 0, 1), u"TGA is cut off."},  // an image ID field the pixels do not leave room for
        {"x.tga", edit(edit(edit(tga, 1, 1), 6, 0xFF), 7, 32), u"TGA is cut off."},  // so is a colour map
        {"x.bmp", edit(bmp, 0x1c, 32), u"Only 24-bit BMPs are supported."},
        {"x.bmp", std::vector<uint8_t>(bmp.begin(), bmp.end() - 1), u"BMP is cut off."},
        {"x.bmp", edit(bmp, 10, 0xFF), u"BMP is cut off."},
        {"x.bmp", edit(bmp, 0x19, 0xFF), u"BMP size is not supported."},
        {"x.TGA", tga, u"Unknown image format (x.TGA)."},
    };
    for (const Case& c : cases) {
        writeBytes(c.name, c.bytes);
        std::u16string message = fatalMessage([&] { MemoryImageFile(0, utf8ToWide(c.name)); });
        EXPECT_NE(message.find(c.message), std::u16string::npos) << wideToUtf8(message);
    }
    EXPECT_EQ(memoryImageFileBytes, 4 * 4 * 4);  // only the sample holds pixels
}

TEST_F(ImageTest, HalveClearAndBlit)
{
    MemoryImageFile image(3, 3);
    image.clear(nullptr, false);
    image.pixel(0, 0) = 0x04080C10;
    image.pixel(1, 0) = 0x00000003;
    image.pixel(0, 1) = 0xFC000000;
    image.pixel(2, 2) = 0xFFFFFFFF;  // dropped with the odd column and row
    // Alpha sums to 0x04 + 0xFC = 0x100, more than a byte holds, so the sums need wider storage; a
    // quarter of it is 0x40. Blue is (0x10 + 3) / 4 = 19 / 4 = 4.
    image.halveSize();
    ASSERT_EQ(image.width, 1);
    ASSERT_EQ(image.height, 1);
    EXPECT_EQ(image.pixel(0, 0), 0x40020304u);  // each channel's sum / 4, truncated
    EXPECT_EQ(memoryImageFileBytes, 4);

    MemoryImageFile canvas(4, 3);
    canvas.clear(nullptr, true);
    EXPECT_EQ(canvas.pixel(3, 2), 0x00FFFFFFu);
    // The fields run left, top, bottom, right, with bottom and right exclusive. This one covers
    // columns 1 and 2 of row 1, so (3, 1) stays white.
    PixelRect inner{1, 1, 2, 3};
    canvas.clear(&inner, false);
    EXPECT_EQ(canvas.pixel(1, 1), 0u);
    EXPECT_EQ(canvas.pixel(2, 1), 0u);
    EXPECT_EQ(canvas.pixel(3, 1), 0x00FFFFFFu);

    auto source = sample(3, 2);
    // Columns 1 and 2 of rows 0 and 1. Placed at (2, 1), every pixel moves by one column and one
    // row, and the block just fits the 4 by 3 canvas.
    PixelRect part{1, 0, 2, 3};
    PixelPoint at{2, 1};
    canvas.blit(source.get(), &part, &at);
    EXPECT_EQ(canvas.pixel(2, 1), source->pixel(1, 0));
    EXPECT_EQ(canvas.pixel(3, 2), source->pixel(2, 1));
    EXPECT_EQ(canvas.pixel(1, 1), 0u);
    // Null for both means the whole source, copied to the top left corner.
    canvas.blit(source.get(), nullptr, nullptr);
    EXPECT_EQ(canvas.pixel(2, 1), source->pixel(2, 1));

    // A 3 by 2 source placed here would need 5 columns and 4 rows. The fragment searched for is
    // just part of the failed condition, as x itself is not negative.
    PixelPoint outside{2, 2};
    EXPECT_NE(fatalMessage([&] { canvas.blit(source.get(), nullptr, &outside); }).find(u"destPoint->x >= 0"),
              std::u16string::npos);
    PixelRect tooBig{0, 0, 4, 3};  // four rows
    EXPECT_NE(fatalMessage([&] { canvas.blit(source.get(), &tooBig, nullptr); }).find(u"sourceRect->left >= 0"),
              std::u16string::npos);
    EXPECT_NE(fatalMessage([&] { canvas.clear(&tooBig, true); }).find(u"Assertion failed."), std::u16string::npos);
}

TEST_F(ImageTest, ErrorDiffusionDithering)
{
    MemoryImageFile image(4, 2);
    for (int32_t i = 0; i < 8; ++i) {
        image.getPixels()[i] = 0x80080808;
    }
    image.ditherDiffusion12bpp();
    // 8 -> 0 with error 8; the right neighbour gets 7 * 8 = 56: 8 + 56 / 16 = 11 -> 0 with error 11;
    // then 8 + 77 / 16 = 12 -> 0 with error 12; then 8 + 84 / 16 = 13 -> 0.
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(image.pixel(x, 0), 0x80000000u) << x;
    }
    // The second row has gathered enough error for its pixels to turn to 0x10 somewhere; alpha stays.
    bool raised = false;
    // A pixel of 8 needs at least 8 more from its neighbours to reach 0x10. Which one gets there
    // is left open; the mask checks that the low four bits of each colour are clear.
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(image.pixel(x, 1) & 0xFF0F0F0F, 0x80000000u);
        raised = raised || image.pixel(x, 1) == 0x80101010u;
    }
    EXPECT_TRUE(raised);

    MemoryImageFile bright(2, 1);
    bright.pixel(0, 0) = 0x12FFFFFF;
    bright.pixel(1, 0) = 0x00FEFDFC;
    // 0xFF becomes 0xF8 with error 7, and 7 * 7 / 16 = 3 goes to the right. Blue is then 0xFF, but
    // red would be 0xFE + 3 = 257 and wrap to a dark value without the cap.
    bright.ditherDiffusion15bpp();
    EXPECT_EQ(bright.pixel(0, 0), 0x12F8F8F8u);
    EXPECT_EQ(bright.pixel(1, 0), 0x00F8F8F8u);  // capped at 255 before masking
}

TEST_F(ImageTest, PurgeAndUnpurge)
{
    auto original = sample(4, 2);
    ASSERT_TRUE(original->saveTGA(u"p.tga"));
    MemoryImageFile image(0, u"p.tga");
    // Halving changes only the pixels in memory. The later unpurge reads the file again, so the
    // image returns at its full 4 by 2 size.
    image.halveSize();
    image.onVYRmodeChange(Vyr::MODE_OK, Vyr::MODE_PAUSED);
    EXPECT_NE(image.getPixels(), nullptr);
    // Pausing kept the pixels; freezing is the change that drops them.
    image.onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_FROZEN);
    EXPECT_EQ(image.getPixels(), nullptr);
    image.unpurge();
    expectSamePixels(*original, image);
    original->purge();  // an image without a file keeps its pixels
    EXPECT_NE(original->getPixels(), nullptr);

    // The fixture switches delayed loading off, so it must be enabled for the constructor to leave
    // the pixels unloaded.
    engine->bEnableDelayedLoad = true;
    MemoryImageFile delayed(MemoryImageFile::kDelayedLoad, u"p.tga");
    EXPECT_EQ(delayed.getPixels(), nullptr);
    delayed.unpurge();
    EXPECT_EQ(delayed.width, 4);
    // A missing file is reported by the constructor itself, not put off until unpurge.
    EXPECT_NE(fatalMessage([] { MemoryImageFile(MemoryImageFile::kDelayedLoad, u"missing.tga"); })
                  .find(u"verification failed"),
              std::u16string::npos);
}

// Randomly damaged images: every decoder ends in a fatal error or in an image, never in a crash or a
// read outside the bytes (the sanitizer build checks the latter).
TEST_F(ImageTest, FuzzedImagesNeverCrash)
{
    auto image = sample(7, 5);
    ASSERT_TRUE(image->saveTGA(u"f.tga"));
    ASSERT_TRUE(image->saveBMP(u"f.bmp"));
    ASSERT_TRUE(image->saveJPG(80, u"f.jpg"));
    const std::vector<uint8_t> seeds[] = {readBytes("f.tga"), readBytes("f.bmp"), readBytes("f.jpg")};
    // The fixed seed makes each run damage the files in the same way, so a failing round can be
    // repeated.
    std::mt19937 generator(99);
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        // Selects both the seed file and the matching decoder, so the order of `seeds` must agree
        // with the branches below. Each format gets 1000 rounds.
        const int kind = round % 3;
        std::vector<uint8_t> bytes = mutate(seeds[kind], generator);
        // A fresh image each round keeps a half-finished decode from affecting the next.
        MemoryImageFile target(1, 1);
        FatalErrorTrap trap;
        try {
            if (kind == 0) {
                target.loadTGA(bytes.data(), uint32_t(bytes.size()));
            } else if (kind == 1) {
                target.loadBMP(bytes.data(), uint32_t(bytes.size()));
            } else {
                target.loadJPG(bytes.data(), uint32_t(bytes.size()));
            }
            ++decoded;
        } catch (const FatalError&) {
        }
    }
    // Guards against a run in which every input is refused and no decoder ever reaches its end.
    EXPECT_GT(decoded, 0);
}

}  // namespace
