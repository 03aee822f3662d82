// SPDX-License-Identifier: GPL-3.0-or-later

// The version block of the program, compiled into every executable of the
// build (not into a library, whose unreferenced objects the linker drops).
// It has the layout of a Windows version resource's root block, so that one
// reader finds it in our executables and in Windows ones: version 2.50.0.0,
// an application, operating system unspecified.

#include <bit>
#include <cstdint>

namespace {

struct FixedFileInfo {
    std::uint32_t signature;
    std::uint32_t strucVersion;
    std::uint32_t fileVersionMS;
    std::uint32_t fileVersionLS;
    std::uint32_t productVersionMS;
    std::uint32_t productVersionLS;
    std::uint32_t fileFlagsMask;
    std::uint32_t fileFlags;
    std::uint32_t fileOS;
    std::uint32_t fileType;
    std::uint32_t fileSubtype;
    std::uint32_t fileDateMS;
    std::uint32_t fileDateLS;
};

struct VersionBlock {
    std::uint16_t length;
    std::uint16_t valueLength;
    std::uint16_t type;
    char16_t key[16];
    std::uint16_t padding;
    FixedFileInfo value;
};

static_assert(sizeof(FixedFileInfo) == 52);
static_assert(sizeof(VersionBlock) == 92);
static_assert(std::endian::native == std::endian::little, "the block is stored little-endian");

[[gnu::used, gnu::retain]] const VersionBlock versionBlock = {
    sizeof(VersionBlock),
    sizeof(FixedFileInfo),
    0,
    u"VS_VERSION_INFO",
    0,
    {
        0xFEEF04BD,  // signature
        0x00010000,  // record layout 1.0
        0x00020032,  // file version 2.50
        0x00000000,  //   .0.0
        0x00020032,  // product version 2.50
        0x00000000,  //   .0.0
        0x0000003F,  // every flag defined
        0x00000000,  // no flag set: a release build
        0x00000000,  // operating system unspecified ("Unknown")
        0x00000001,  // an application
        0x00000000,  // no subtype
        0,
        0,
    },
};

}  // namespace
