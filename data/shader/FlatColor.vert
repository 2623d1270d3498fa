// Flat-coloured meshes: the "StaticColor" program, and with SKINNED defined (header) the
// "AnimatedColor" program, whose vertices are posed by the bone palette first.

layout(location = 0) in vec3 inputPosition;
layout(location = 1) in vec2 inputTexCoord;
#ifdef SKINNED
layout(location = 3) in ivec4 inputBoneIDs;
layout(location = 4) in vec4 inputWeights;

// Every skeleton of the data tree has at most this many joints.
const int kMaxBones = 64;
uniform mat4 gBones[kMaxBones];
#endif

uniform mat4 wvpMatrix;
uniform mat3 uvMatrix;

out vec2 texCoord;

void main() {
    vec4 position = vec4(inputPosition, 1.0);
#ifdef SKINNED
    mat4 bones = gBones[clamp(inputBoneIDs.x, 0, kMaxBones - 1)] * inputWeights.x
               + gBones[clamp(inputBoneIDs.y, 0, kMaxBones - 1)] * inputWeights.y
               + gBones[clamp(inputBoneIDs.z, 0, kMaxBones - 1)] * inputWeights.z
               + gBones[clamp(inputBoneIDs.w, 0, kMaxBones - 1)] * inputWeights.w;
    position = bones * position;
#endif
    gl_Position = wvpMatrix * position;
    texCoord = (vec3(inputTexCoord, 1.0) * uvMatrix).xy;
}
