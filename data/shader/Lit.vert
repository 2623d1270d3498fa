// Lit meshes: the "static" program, and with SKINNED defined (header) the "animated" program,
// whose vertices are posed by the bone palette first.

layout(location = 0) in vec3 inputPosition;
layout(location = 1) in vec2 inputTexCoord;
layout(location = 2) in vec3 inputNormal;
#ifdef SKINNED
layout(location = 3) in ivec4 inputBoneIDs;
layout(location = 4) in vec4 inputWeights;

// Every skeleton of the data tree has at most this many joints.
const int kMaxBones = 64;
uniform mat4 gBones[kMaxBones];
#endif

uniform mat4 wvpMatrix;
uniform mat4 worldMatrix;
uniform mat3 uvMatrix;
uniform mat4 shadowMVP;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;
out vec4 shadowCoord;

#ifdef SKINNED
mat4 BoneTransform() {
    // Weights are used as stored (the model files do not normalise them).
    return gBones[clamp(inputBoneIDs.x, 0, kMaxBones - 1)] * inputWeights.x
         + gBones[clamp(inputBoneIDs.y, 0, kMaxBones - 1)] * inputWeights.y
         + gBones[clamp(inputBoneIDs.z, 0, kMaxBones - 1)] * inputWeights.z
         + gBones[clamp(inputBoneIDs.w, 0, kMaxBones - 1)] * inputWeights.w;
}
#endif

void main() {
    vec4 position = vec4(inputPosition, 1.0);
    vec3 normal = inputNormal;
#ifdef SKINNED
    mat4 bones = BoneTransform();
    position = bones * position;
    normal = mat3(bones) * normal;
#endif
    gl_Position = wvpMatrix * position;
    worldPosition = (worldMatrix * position).xyz;
    worldNormal = mat3(worldMatrix) * normal;
    // The uv matrix keeps its offsets in the third row: multiply from the left.
    texCoord = (vec3(inputTexCoord, 1.0) * uvMatrix).xy;
    shadowCoord = shadowMVP * position;
}
