/*
 * Writes pictures through PngFile::Write into a temporary folder and judges the outcome from disk:
 * the pixels stb_image decodes, the error text and the names left in the folder. Failures are
 * provoked by a size limit held in an inner scope, so the checks after it run once the limit
 * object is gone.
 */
#include "engine/backends/desktop/window/PngFile.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// A picture that does not compress to a few bytes.
PixelImage Noise(int size) {
    PixelImage image(size, size);
    // The fixed seed makes each call with the same size give the same pixels.
    uint32_t state = 12345;
    for (uint8_t& channel : image.pixels) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly; the
        // lowest one merely alternates.
        channel = static_cast<uint8_t>(state >> 24);
    }
    return image;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DesktopPngFile, WritesThePictureIntoMissingFolders) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "shots" / "one.png";
    const PixelImage image = Noise(16);
    std::string error;
    ASSERT_TRUE(PngFile::Write(file, image, error)) << error;

    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image return 16 * 16 * 4 = 1024 bytes whatever the picture
    // stores.
    unsigned char* read = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(std::vector<uint8_t>(read, read + image.pixels.size()), image.pixels);
    stbi_image_free(read);
    EXPECT_EQ(std::filesystem::directory_iterator(file.parent_path())->path(), file) << "no temporary left";
}

TEST(DesktopPngFile, AFullDiskFailsWithTheReasonAndLeavesNoFile) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "full.png";
    std::string error;
    // Starts as true so that only the result of Write can make the check below pass.
    bool written = true;
    {
        FileSizeLimit limit(100);
        written = PngFile::Write(file, Noise(64), error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("large"), std::string::npos) << error;  // "File too large", the limit's errno
    EXPECT_TRUE(folder.Names().empty()) << "neither a partial picture nor a temporary is left";
}

TEST(DesktopPngFile, AFailedRewriteKeepsThePictureThatWasThere) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "kept.png";
    std::string error;
    ASSERT_TRUE(PngFile::Write(file, Noise(4), error)) << error;
    const std::string before = Contents(file);
    {
        // Writing straight over the old picture would truncate it before the failure, which the
        // byte comparison below would show.
        FileSizeLimit limit(100);
        EXPECT_FALSE(PngFile::Write(file, Noise(64), error));
    }
    EXPECT_EQ(Contents(file), before);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.png"});
}

TEST(DesktopPngFile, AFolderThatCannotBeMadeIsReported) {
    TempFolder folder;
    // A regular file stands where a folder is needed. The unnamed stream closes at the end of the
    // statement, before Write runs.
    std::ofstream(folder.Path() / "plain").put('x');
    std::string error;
    EXPECT_FALSE(PngFile::Write(folder.Path() / "plain" / "shot.png", Noise(4), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine::testing
