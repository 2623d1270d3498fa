// Shadow casters seen from the light: "staticshadow", and with SKINNED defined (header)
// "animatedshadow", whose vertices are posed by the bone palette first. Only depth matters.

layout(location = 0) in vec3 iPos;
#ifdef SKINNED
layout(location = 3) in ivec4 iBoneIDs;
layout(location = 4) in vec4 iWeights;

// Every skeleton of the data tree has at most this many joints.
const int kMaxBones = 64;
uniform mat4 gBones[kMaxBones];
#endif

uniform mat4 wvpMatrix;

void main() {
    vec4 position = vec4(iPos, 1.0);
#ifdef SKINNED
    mat4 bones = gBones[clamp(iBoneIDs.x, 0, kMaxBones - 1)] * iWeights.x
               + gBones[clamp(iBoneIDs.y, 0, kMaxBones - 1)] * iWeights.y
               + gBones[clamp(iBoneIDs.z, 0, kMaxBones - 1)] * iWeights.z
               + gBones[clamp(iBoneIDs.w, 0, kMaxBones - 1)] * iWeights.w;
    position = bones * position;
#endif
    gl_Position = wvpMatrix * position;
}
