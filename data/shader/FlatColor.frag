// One flat colour with the texture's alpha: x-ray silhouettes and the blended pre-pass.
// Writes the scene's three targets; a silhouette neither glows nor keeps the hidden surface's normal.

uniform sampler2D albedoTexture;
uniform vec4 colorOverlay;

in vec2 texCoord;

layout(location = 0) out vec4 outAlbedo;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outEmissive;

void main() {
    float alpha = texture(albedoTexture, texCoord).a * colorOverlay.a;
    outAlbedo = vec4(colorOverlay.rgb, alpha);
    outNormal = vec4(0.5, 0.5, 1.0, alpha);
    outEmissive = vec4(0.0, 0.0, 0.0, alpha);
}
