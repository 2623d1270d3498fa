// The unit screen quad stretched over the target by "wvpMatrix": the blur, bloom and output programs.

layout(location = 0) in vec3 iPosition;
layout(location = 1) in vec2 iTexCoord;

uniform mat4 wvpMatrix;

out vec2 texCoord;

void main() {
    gl_Position = wvpMatrix * vec4(iPosition, 1.0);
    texCoord = iTexCoord;
}
