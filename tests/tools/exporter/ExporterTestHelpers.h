#pragma once
// Shared by Qelport's tests: fixture paths, a scratch folder per test, running the Qelport
// program, reading the files it writes field by field, and building small Assimp scenes in memory.

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <assimp/scene.h>
#include <gtest/gtest.h>

namespace exporter_test {

namespace fs = std::filesystem;

inline std::string FixturePath(const std::string& name) {
    return std::string(OSTRAVEL_TEST_DIR) + "/tools/exporter/fixtures/" + name;
}

inline std::string QelportPath() { return std::string(OSTRAVEL_BINARY_DIR) + "/tools/exporter/Qelport"; }

inline const char* kTestModels = "/usr/share/assimp/models";

// An empty folder of its own for the running test, under the build, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised tests
        }
        path_ = fs::path(OSTRAVEL_BINARY_DIR) / "test-scratch" / "Qelport" / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
        return names;
    }

private:
    fs::path path_;
};

// The result of one Qelport run: its exit code and what it printed.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True in the sanitizer build. Its allocator ends a program whose allocation fails instead of
// throwing, and it needs an address space that a limit would break.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif

// Address space Qelport may take in the tests (KiB): a malformed file can make the library ask
// for many gigabytes, which must fail inside the import rather than strain the machine.
constexpr long kQelportAddressSpaceKiB = 4L * 1024 * 1024;

// A run that takes longer has hung (on a pipe, say): it is ended and reported as exit code 124.
constexpr int kQelportTimeLimitSeconds = 60;

// Runs Qelport with `arguments` (each quoted), capturing its output in `scratch`.
inline RunResult RunQelport(const ScratchFolder& scratch, const std::vector<std::string>& arguments) {
    std::string command = "timeout " + std::to_string(kQelportTimeLimitSeconds) + " '" + QelportPath() + "'";
    if (!kSanitizerBuild) command = "ulimit -v " + std::to_string(kQelportAddressSpaceKiB) + "; exec " + command;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    const std::string outFile = scratch.File("stdout.txt");
    const std::string errFile = scratch.File("stderr.txt");
    command += " >'" + outFile + "' 2>'" + errFile + "'";
    RunResult result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(outFile);
    result.err = ReadText(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return result;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a written file field by field, little-endian, independently of the format code.
class FieldReader {
public:
    explicit FieldReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    uint32_t U32() { return Take<uint32_t>(); }
    int32_t I32() { return Take<int32_t>(); }
    float F32() { return Take<float>(); }
    double F64() { return Take<double>(); }
    bool AtEnd() const { return position_ == bytes_.size(); }
    size_t Size() const { return bytes_.size(); }

private:
    template <typename T>
    T Take() {
        T value{};
        if (position_ + sizeof(T) > bytes_.size()) {
            ADD_FAILURE() << "read past the end of the file at byte " << position_;
            position_ = bytes_.size();
            return value;
        }
        std::memcpy(&value, bytes_.data() + position_, sizeof(T));  // the host is little-endian
        position_ += sizeof(T);
        return value;
    }

    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

// Builds an aiScene in memory. The scene owns everything added; arrays are new[] as Assimp's
// destructors expect.
class SceneBuilder {
public:
    SceneBuilder() : scene_(new aiScene) { scene_->mRootNode = new aiNode("Root"); }
    ~SceneBuilder() { delete scene_; }

    const aiScene* Scene() const { return scene_; }
    aiNode* Root() { return scene_->mRootNode; }

    aiNode* AddNode(aiNode* parent, const std::string& name) {
        aiNode* node = new aiNode(name);
        aiNode* children[] = {node};
        parent->addChildren(1, children);
        return node;
    }

    // A mesh of `vertexCount` vertices at (v, 0, 0), with triangles (0, 1, 2), (3, 4, 5)...
    aiMesh* AddMesh(unsigned int vertexCount) {
        aiMesh* mesh = new aiMesh;
        mesh->mNumVertices = vertexCount;
        mesh->mVertices = new aiVector3D[vertexCount];
        mesh->mNormals = new aiVector3D[vertexCount];
        for (unsigned int v = 0; v < vertexCount; ++v) {
            mesh->mVertices[v] = aiVector3D(float(v), 0.0f, 0.0f);
            mesh->mNormals[v] = aiVector3D(0.0f, 0.0f, 1.0f);
        }
        mesh->mNumFaces = vertexCount / 3;
        mesh->mFaces = new aiFace[mesh->mNumFaces];
        for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
            mesh->mFaces[f].mNumIndices = 3;
            mesh->mFaces[f].mIndices = new unsigned int[3]{3 * f, 3 * f + 1, 3 * f + 2};
        }
        Append(scene_->mMeshes, scene_->mNumMeshes, mesh);
        return mesh;
    }

    // Adds a bone to `mesh` with (vertex, weight) pairs; its offset is a translation by `offsetX`.
    aiBone* AddBone(aiMesh* mesh, const std::string& name, const std::vector<std::pair<unsigned, float>>& weights,
                    float offsetX = 0.0f) {
        aiBone* bone = new aiBone;
        bone->mName = aiString(name);
        bone->mOffsetMatrix = aiMatrix4x4();
        bone->mOffsetMatrix.a4 = offsetX;
        bone->mNumWeights = static_cast<unsigned int>(weights.size());
        bone->mWeights = new aiVertexWeight[weights.size()];
        for (size_t w = 0; w < weights.size(); ++w) {
            bone->mWeights[w] = aiVertexWeight(weights[w].first, weights[w].second);
        }
        Append(mesh->mBones, mesh->mNumBones, bone);
        return bone;
    }

    aiAnimation* AddAnimation(double ticksPerSecond, double duration) {
        aiAnimation* animation = new aiAnimation;
        animation->mTicksPerSecond = ticksPerSecond;
        animation->mDuration = duration;
        Append(scene_->mAnimations, scene_->mNumAnimations, animation);
        return animation;
    }

    // A channel with `positionKeys` position keys at times 0, 1, 2... (value x = time) and one
    // rotation and one scaling key.
    aiNodeAnim* AddChannel(aiAnimation* animation, const std::string& nodeName, unsigned int positionKeys) {
        aiNodeAnim* channel = new aiNodeAnim;
        channel->mNodeName = aiString(nodeName);
        channel->mNumPositionKeys = positionKeys;
        channel->mPositionKeys = new aiVectorKey[positionKeys];
        for (unsigned int k = 0; k < positionKeys; ++k) {
            channel->mPositionKeys[k] = aiVectorKey(double(k), aiVector3D(float(k), 0.0f, 0.0f));
        }
        channel->mNumRotationKeys = 1;
        channel->mRotationKeys = new aiQuatKey[1]{aiQuatKey(0.0, aiQuaternion(1.0f, 0.0f, 0.0f, 0.0f))};
        channel->mNumScalingKeys = 1;
        channel->mScalingKeys = new aiVectorKey[1]{aiVectorKey(0.0, aiVector3D(1.0f, 1.0f, 1.0f))};
        Append(animation->mChannels, animation->mNumChannels, channel);
        return channel;
    }

private:
    template <typename T>
    static void Append(T**& array, unsigned int& count, T* item) {
        T** grown = new T*[count + 1];
        for (unsigned int i = 0; i < count; ++i) grown[i] = array[i];
        grown[count] = item;
        delete[] array;
        array = grown;
        ++count;
    }

    aiScene* scene_;
};

}  // namespace exporter_test
