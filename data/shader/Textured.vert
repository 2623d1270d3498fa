// A textured quad placed by one matrix: overlay sprites ("ui"), glyphs ("font") and laser-beam
// thirds ("laser").

layout(location = 0) in vec3 iPos;
layout(location = 1) in vec2 iCoord;

uniform mat4 wvpMatrix;
uniform mat3 uvMatrix;

out vec2 texCoord;

void main() {
    gl_Position = wvpMatrix * vec4(iPos, 1.0);
    // The uv matrix keeps its offsets in the third row: multiply from the left.
    texCoord = (vec3(iCoord, 1.0) * uvMatrix).xy;
}
