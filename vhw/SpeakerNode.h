#pragma once
// The driver's speaker node (set L: item 0 the channel mask, item 1 the geometry) against
// DirectSound speaker configurations: one table of rows, read one way when the node changes and
// the other way when a program sets a configuration.
#include <cstdint>

namespace vhw {

// DirectSound speaker configurations (the low byte); stereo carries its geometry in bits 16..23.
inline constexpr std::uint32_t kSpeakerHeadphone = 1, kSpeakerMono = 2, kSpeakerQuad = 3,
                               kSpeakerStereo = 4, kSpeakerSurround = 5, kSpeaker51 = 6,
                               kSpeaker71 = 7, kSpeaker71Surround = 8, kSpeaker51Surround = 9;
// Node geometries: headphones, and the wide stereo a node without one stands for.
inline constexpr std::int32_t kHeadphoneGeometry = -1, kWideGeometry = 20;

// Which way a row is read.
enum class NodeWay { Both, FromNode, ToNode };
// What a row does with the node's geometry.
enum class NodeGeometry {
    Ignored,   // neither read nor written
    Headphone, // the row is the headphone geometry
    Carried,   // stereo: the geometry travels in the configuration
};

struct SpeakerNodeRow {
    std::uint32_t config; // low byte only
    std::uint32_t mask;
    NodeWay way;
    NodeGeometry geometry;
};

// First match wins, each way.
inline constexpr SpeakerNodeRow kSpeakerNodeRows[] = {
    // Before stereo: the same mask, told apart by the geometry.
    {kSpeakerHeadphone, 0x3, NodeWay::Both, NodeGeometry::Headphone},
    {kSpeakerStereo, 0x3, NodeWay::Both, NodeGeometry::Carried},
    {kSpeakerMono, 0x4, NodeWay::Both, NodeGeometry::Ignored},
    {kSpeakerQuad, 0x33, NodeWay::Both, NodeGeometry::Ignored},
    {kSpeakerSurround, 0x107, NodeWay::Both, NodeGeometry::Ignored},
    {kSpeaker51, 0x3F, NodeWay::Both, NodeGeometry::Ignored},
    // The node names side-speaker 5.1 but is only ever written the back-speaker mask.
    {kSpeaker51Surround, 0x60F, NodeWay::FromNode, NodeGeometry::Ignored},
    {kSpeaker51Surround, 0x3F, NodeWay::ToNode, NodeGeometry::Ignored},
    {kSpeaker71, 0x63F, NodeWay::Both, NodeGeometry::Ignored}, // this driver's 7.1
    {kSpeaker71, 0xFF, NodeWay::FromNode, NodeGeometry::Ignored},
    {kSpeaker71Surround, 0x63F, NodeWay::ToNode, NodeGeometry::Ignored},
};

// The configuration a node stands for; 0 for a mask no row reads.
std::uint32_t SpeakerConfigFromNode(std::uint32_t mask, std::int32_t geometry);
// What to write to the node for a configuration: the mask, and the geometry where the row has
// one. Both are left as they are for a configuration no row writes.
void NodeFromSpeakerConfig(std::uint32_t config, std::uint32_t& mask, std::int32_t& geometry);

} // namespace vhw
