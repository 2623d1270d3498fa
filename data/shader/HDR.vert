// The unit screen quad stretched over the target: the tone-mapping program.

layout(location = 0) in vec3 inputPosition;
layout(location = 1) in vec2 inputTexCoord;

uniform mat4 worldViewProjectionTransform;

out vec2 texCoord;

void main() {
    gl_Position = worldViewProjectionTransform * vec4(inputPosition, 1.0);
    texCoord = inputTexCoord;
}
