/*
 * Converts a joint hierarchy between bytes and memory, checking on both sides that parents come
 * before their children. That order lets a single forward pass meet each parent before the joints
 * that hang from it, and it rules out cycles. The reader checks each joint as it arrives, while
 * the writer checks them all before it builds the bytes and passes them to the stream.
 */
#include "engine/graphics/assets/formats/SkeletonFormat.h"

#include <ostream>

#include "engine/graphics/assets/formats/ByteStream.h"

namespace {

// The column loop is outermost, so element [2][1] is float 2 x 4 + 1 = 9 of the sixteen, counted
// from 0.
bool ReadMatrix(ByteReader& reader, glm::mat4& matrix) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!reader.ReadF32(matrix[column][row])) return false;
        }
    }
    return true;
}

void WriteMatrix(ByteWriter& writer, const glm::mat4& matrix) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) writer.WriteF32(matrix[column][row]);
    }
}

// The sign is tested before the cast, since -2 would turn into a huge size_t. Joint 0 can only be
// a root; joint 3 takes -1, 0, 1 or 2.
bool IsParentValid(int32_t parent, size_t jointIndex) {
    return parent == -1 || (parent >= 0 && static_cast<size_t>(parent) < jointIndex);
}

std::string ParentError(int32_t parent, size_t jointIndex) {
    return "joint " + std::to_string(jointIndex) + " has parent " + std::to_string(parent) +
           " (must be -1 or below its own index)";
}

}  // namespace

bool ReadSkeletonFile(const uint8_t* data, size_t size, SkeletonFileData& skeleton, std::string& error) {
    skeleton = SkeletonFileData{};
    ByteReader reader(data, size);

    uint32_t jointCount = 0;
    if (!ReadRecordCount(reader, kJointRecordBytes, "the joint count", "joint count", jointCount, error)) {
        return false;
    }
    skeleton.joints.resize(jointCount);
    for (size_t i = 0; i < skeleton.joints.size(); ++i) {
        Joint& joint = skeleton.joints[i];
        reader.ReadI32(joint.parent);  // fits: checked above
        ReadMatrix(reader, joint.offset);
        ReadMatrix(reader, joint.localTransform);
        if (!IsParentValid(joint.parent, i)) {
            error = ParentError(joint.parent, i);
            skeleton = SkeletonFileData{};
            return false;
        }
    }
    return true;
}

bool WriteSkeletonFile(std::ostream& out, const SkeletonFileData& skeleton, std::string& error) {
    if (skeleton.joints.size() > UINT32_MAX) {
        error = "too many joints for a skeleton file";
        return false;
    }
    for (size_t i = 0; i < skeleton.joints.size(); ++i) {
        if (!IsParentValid(skeleton.joints[i].parent, i)) {
            error = ParentError(skeleton.joints[i].parent, i);
            return false;
        }
    }

    ByteWriter writer;
    // 4 bytes of count, then 4 + 64 + 64 = 132 per joint: two joints make 268 bytes.
    writer.Reserve(4 + skeleton.joints.size() * kJointRecordBytes);
    writer.WriteU32(static_cast<uint32_t>(skeleton.joints.size()));
    for (const Joint& joint : skeleton.joints) {
        writer.WriteI32(joint.parent);
        WriteMatrix(writer, joint.offset);
        WriteMatrix(writer, joint.localTransform);
    }
    return WriteBytes(out, writer, error);
}
