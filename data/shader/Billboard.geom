// Each particle becomes a square facing the camera, gBillboardSize x its scale wide, wound
// counter-clockwise towards the viewer. Particles of scale 0 (the launcher) make nothing.

layout(points) in;
layout(triangle_strip, max_vertices = 4) out;

uniform mat4 gVP;
uniform vec3 gCameraPos;
uniform float gBillboardSize;

in float particleScale[];

out vec2 texCoord;

void EmitCorner(vec3 position, vec2 coord) {
    gl_Position = gVP * vec4(position, 1.0);
    texCoord = coord;
    EmitVertex();
}

void main() {
    float halfSize = 0.5 * gBillboardSize * particleScale[0];
    if (halfSize <= 0.0) return;
    vec3 centre = gl_in[0].gl_Position.xyz;
    vec3 toCamera = gCameraPos - centre;
    float distance = length(toCamera);
    if (distance < 1e-4) return;
    toCamera /= distance;
    vec3 worldUp = abs(toCamera.y) > 0.99 ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 1.0, 0.0);
    vec3 right = normalize(cross(worldUp, toCamera));
    vec3 up = cross(toCamera, right);
    right *= halfSize;
    up *= halfSize;
    EmitCorner(centre - right - up, vec2(0.0, 0.0));
    EmitCorner(centre + right - up, vec2(1.0, 0.0));
    EmitCorner(centre - right + up, vec2(0.0, 1.0));
    EmitCorner(centre + right + up, vec2(1.0, 1.0));
    EndPrimitive();
}
