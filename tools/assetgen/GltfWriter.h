#pragma once
// A minimal glTF 2.0 writer: one mesh (optionally skinned), a node tree and at most one
// animation, written as a text file with its binary buffer embedded as base64. This is the
// source format the model generator hands to Qelport.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/assetgen/MeshBuilder.h"

struct GltfNode {
    std::string name;
    int parent = -1;  // index of the parent node; -1 for the single root (node 0)
    glm::vec3 translation{0.0f};
    bool hasMesh = false;  // this node carries the mesh (and the skin when there are joints)
};

// The keys of one animated node, sampled at common times: translation and rotation per key,
// scale 1 throughout (written too, so that every track has keys).
struct GltfNodeKeys {
    int node = -1;
    std::vector<glm::vec3> translations;
    std::vector<glm::quat> rotations;
};

struct GltfAnimation {
    std::string name;
    std::vector<float> times;  // seconds, ascending, shared by every node's keys
    std::vector<GltfNodeKeys> nodes;
};

struct GltfScene {
    std::vector<GltfNode> nodes;   // node 0 is the root; parents come before children
    std::vector<int> jointNodes;   // skin joints (vertex joint index i means jointNodes[i]); empty: not skinned
    Mesh mesh;
    const GltfAnimation* animation = nullptr;
};

// Writes the scene to `path`. Texture coordinates are written as v' = 1 - v so that the
// importer's flip brings back v = 0 at the bottom of the image. False (with a message on
// stderr) when the file cannot be written.
bool WriteGltf(const std::string& path, const GltfScene& scene);
