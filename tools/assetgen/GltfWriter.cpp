/*
 * Turns a mesh, a node tree and an optional animation into one glTF JSON text with all binary data
 * inside it as base64. WriteGltf first packs its arrays through BufferBuilder, which appends the
 * bytes and hands back an accessor index, then builds JSON that refers to those indices. The Add
 * calls therefore have to come before the accessors, views and buffer are written at the end. Skin
 * data goes in only when the scene lists joints, animation data only when there is an animation.
 * The output file is opened last, once the whole text exists in memory.
 */
#include "tools/assetgen/GltfWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// glTF uses the OpenGL values for these codes, so they go into the JSON as plain integers.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Packs three bytes into a 24-bit number and emits it as four 6-bit characters, with '=' in place
// of characters that have no input byte. The single byte 77 gives n = 77 << 16, table entries 19
// and 16, and so "TQ==". Empty input gives an empty string.
std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned n = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[n & 63] : '=';
    }
    return out;
}

// Collects the binary buffer, its views and accessors as JSON fragments.
class BufferBuilder {
public:
    // Appends raw data as a new buffer view (4-byte aligned) with one accessor over it; returns
    // the accessor index. `minMax` adds the bounds glTF requires of positions and key times.
    int Add(const void* data, size_t bytes, int componentType, const char* type, size_t count, int target,
            const std::string& minMax = "") {
        while (buffer.size() % 4 != 0) buffer.push_back(0);
        // Taken after the padding, which belongs to no view: at a size of 6, two zero bytes are
        // added and this view starts at 8.
        const size_t offset = buffer.size();
        const unsigned char* p = static_cast<const unsigned char*>(data);
        buffer.insert(buffer.end(), p, p + bytes);
        std::ostringstream view;
        view << "{\"buffer\":0,\"byteOffset\":" << offset << ",\"byteLength\":" << bytes;
        // Target 0 means data that is neither vertex nor index data, such as matrices and
        // animation keys; the property is then left out.
        if (target != 0) view << ",\"target\":" << target;
        view << "}";
        views.push_back(view.str());
        std::ostringstream accessor;
        // The view was pushed just above, so its index is size - 1. Each call adds exactly one
        // view and one accessor, which keeps both lists the same length.
        accessor << "{\"bufferView\":" << views.size() - 1 << ",\"componentType\":" << componentType
                 << ",\"count\":" << count << ",\"type\":\"" << type << "\"" << minMax << "}";
        accessors.push_back(accessor.str());
        return static_cast<int>(accessors.size()) - 1;
    }

    std::vector<unsigned char> buffer;
    std::vector<std::string> views;
    std::vector<std::string> accessors;
};

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ",";
        out += items[i];
    }
    return out;
}

std::string Vec3Bounds(const std::vector<float>& values) {
    glm::vec3 low(1e30f), high(-1e30f);
    for (size_t i = 0; i + 2 < values.size(); i += 3) {
        low = glm::min(low, glm::vec3(values[i], values[i + 1], values[i + 2]));
        high = glm::max(high, glm::vec3(values[i], values[i + 1], values[i + 2]));
    }
    char text[256];
    // Nine significant digits are enough to bring a float back exactly, so the bounds match the
    // stored values. The text starts with a comma because Add puts it after the accessor's type.
    std::snprintf(text, sizeof text, ",\"min\":[%.9g,%.9g,%.9g],\"max\":[%.9g,%.9g,%.9g]", low.x, low.y, low.z,
                  high.x, high.y, high.z);
    return text;
}

}  // namespace

bool WriteGltf(const std::string& path, const GltfScene& scene) {
    BufferBuilder buffers;
    const Mesh& mesh = scene.mesh;
    const bool skinned = !scene.jointNodes.empty();

    std::vector<float> positions, normals, uvs, weights;
    std::vector<uint16_t> joints;
    for (const MeshVertex& v : mesh.vertices) {
        positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
        normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
        // The flip puts v = 0.25 into the file as 0.75.
        uvs.insert(uvs.end(), {v.uv.x, 1.0f - v.uv.y});
        // Each vertex follows a single joint: the first of the four slots holds it with weight 1,
        // and the other three have weight 0. Both arrays are filled for unskinned meshes too, but
        // reach the buffer only when there are joints.
        joints.insert(joints.end(), {static_cast<uint16_t>(v.joint), 0, 0, 0});
        weights.insert(weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
    }
    const size_t n = mesh.vertices.size();
    const int positionAccessor = buffers.Add(positions.data(), positions.size() * 4, kFloat, "VEC3", n, kArrayBuffer,
                                             Vec3Bounds(positions));
    const int normalAccessor = buffers.Add(normals.data(), normals.size() * 4, kFloat, "VEC3", n, kArrayBuffer);
    const int uvAccessor = buffers.Add(uvs.data(), uvs.size() * 4, kFloat, "VEC2", n, kArrayBuffer);
    int jointAccessor = -1, weightAccessor = -1;
    if (skinned) {
        jointAccessor = buffers.Add(joints.data(), joints.size() * 2, kUnsignedShort, "VEC4", n, kArrayBuffer);
        weightAccessor = buffers.Add(weights.data(), weights.size() * 4, kFloat, "VEC4", n, kArrayBuffer);
    }
    const int indexAccessor = buffers.Add(mesh.indices.data(), mesh.indices.size() * 4, kUnsignedInt, "SCALAR",
                                          mesh.indices.size(), kElementArrayBuffer);

    // Global bind positions of the nodes (translations only) give the inverse bind matrices.
    std::vector<glm::vec3> global(scene.nodes.size());
    // One pass is enough because parents come before children: global[node.parent] is already
    // final when a child reads it. A root at y 1 with a child at offset y 0.5 gives the child y
    // 1.5.
    for (size_t i = 0; i < scene.nodes.size(); ++i) {
        const GltfNode& node = scene.nodes[i];
        global[i] = node.translation + (node.parent >= 0 ? global[node.parent] : glm::vec3(0.0f));
    }
    int inverseBindAccessor = -1;
    if (skinned) {
        std::vector<float> matrices;
        for (int node : scene.jointNodes) {
            // Bind poses hold no rotation or scale, so the inverse is just the opposite
            // translation. A joint at y 1.5 gets a matrix that moves by -1.5.
            const glm::mat4 m = glm::translate(glm::mat4(1.0f), -global[node]);
            // glm stores matrices column by column, the order glTF expects, so the 16 floats can
            // be copied as they lie.
            const float* f = &m[0][0];
            matrices.insert(matrices.end(), f, f + 16);
        }
        inverseBindAccessor = buffers.Add(matrices.data(), matrices.size() * 4, kFloat, "MAT4",
                                          scene.jointNodes.size(), 0);
    }

    std::vector<std::string> samplers, channels;
    if (scene.animation) {
        const GltfAnimation& animation = *scene.animation;
        char bounds[128];
        // Ascending times make the first and last key the minimum and maximum. At least one key is
        // required, since front and back are read without a check.
        std::snprintf(bounds, sizeof bounds, ",\"min\":[%.9g],\"max\":[%.9g]", animation.times.front(),
                      animation.times.back());
        const int timeAccessor = buffers.Add(animation.times.data(), animation.times.size() * 4, kFloat, "SCALAR",
                                             animation.times.size(), 0, bounds);
        // One block of scale keys, three floats per time, is shared by all animated nodes.
        std::vector<float> ones(animation.times.size() * 3, 1.0f);
        const int scaleAccessor = buffers.Add(ones.data(), ones.size() * 4, kFloat, "VEC3", animation.times.size(), 0);
        for (const GltfNodeKeys& keys : animation.nodes) {
            std::vector<float> t, r;
            for (const glm::vec3& v : keys.translations) t.insert(t.end(), {v.x, v.y, v.z});
            // Written by component name because glTF wants x, y, z, w, whatever order glm keeps in
            // memory.
            for (const glm::quat& q : keys.rotations) r.insert(r.end(), {q.x, q.y, q.z, q.w});
            // Each node needs as many translations and rotations as there are times, since its
            // samplers all use the shared time accessor as input.
            const int tAccessor = buffers.Add(t.data(), t.size() * 4, kFloat, "VEC3", keys.translations.size(), 0);
            const int rAccessor = buffers.Add(r.data(), r.size() * 4, kFloat, "VEC4", keys.rotations.size(), 0);
            const int accessors[3] = {tAccessor, rAccessor, scaleAccessor};
            const char* paths[3] = {"translation", "rotation", "scale"};
            for (int k = 0; k < 3; ++k) {
                std::ostringstream sampler, channel;
                sampler << "{\"input\":" << timeAccessor << ",\"output\":" << accessors[k]
                        << ",\"interpolation\":\"LINEAR\"}";
                // samplers.size() is the index the sampler will get, so this must run before the
                // push below.
                channel << "{\"sampler\":" << samplers.size() << ",\"target\":{\"node\":" << keys.node
                        << ",\"path\":\"" << paths[k] << "\"}}";
                samplers.push_back(sampler.str());
                channels.push_back(channel.str());
            }
        }
    }

    std::vector<std::string> nodes;
    for (size_t i = 0; i < scene.nodes.size(); ++i) {
        const GltfNode& node = scene.nodes[i];
        std::ostringstream out;
        // The default of six digits would round the translations.
        out.precision(9);
        out << "{\"name\":\"" << node.name << "\"";
        if (node.translation != glm::vec3(0.0f)) {
            out << ",\"translation\":[" << node.translation.x << "," << node.translation.y << ","
                << node.translation.z << "]";
        }
        std::vector<std::string> children;
        // Nodes know only their parent while glTF lists children, so every node is searched for
        // those pointing back at this one.
        for (size_t c = 0; c < scene.nodes.size(); ++c) {
            if (scene.nodes[c].parent == static_cast<int>(i)) children.push_back(std::to_string(c));
        }
        // glTF does not allow an empty children array, so leaves omit it.
        if (!children.empty()) out << ",\"children\":[" << Join(children) << "]";
        if (node.hasMesh) {
            out << ",\"mesh\":0";
            if (skinned) out << ",\"skin\":0";
        }
        out << "}";
        nodes.push_back(out.str());
    }

    std::ostringstream json;
    json.precision(9);
    // Only node 0 is listed in the scene; other nodes are reached through the children lists.
    json << "{\"asset\":{\"version\":\"2.0\",\"generator\":\"assetgen\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],";
    json << "\"nodes\":[" << Join(nodes) << "],";
    json << "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" << positionAccessor
         << ",\"NORMAL\":" << normalAccessor << ",\"TEXCOORD_0\":" << uvAccessor;
    if (skinned) json << ",\"JOINTS_0\":" << jointAccessor << ",\"WEIGHTS_0\":" << weightAccessor;
    json << "},\"indices\":" << indexAccessor << ",\"mode\":4}]}],";
    // The optional sections end with their own comma. That works because the accessors section
    // always follows.
    if (skinned) {
        std::vector<std::string> jointList;
        // Same order as the inverse bind matrices, which glTF pairs with the joints by position.
        for (int node : scene.jointNodes) jointList.push_back(std::to_string(node));
        json << "\"skins\":[{\"inverseBindMatrices\":" << inverseBindAccessor << ",\"joints\":[" << Join(jointList)
             << "]}],";
    }
    if (scene.animation) {
        json << "\"animations\":[{\"name\":\"" << scene.animation->name << "\",\"samplers\":[" << Join(samplers)
             << "],\"channels\":[" << Join(channels) << "]}],";
    }
    json << "\"accessors\":[" << Join(buffers.accessors) << "],";
    json << "\"bufferViews\":[" << Join(buffers.views) << "],";
    // The length counts the raw bytes, not the longer base64 text.
    json << "\"buffers\":[{\"byteLength\":" << buffers.buffer.size()
         << ",\"uri\":\"data:application/octet-stream;base64," << Base64(buffers.buffer) << "\"}]}";

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << json.str();
    // Closing before the test flushes the stream, so a write that fails late, as on a full disk,
    // is noticed along with a failed open.
    file.close();
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
