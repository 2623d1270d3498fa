// The shadow map's copy of the static casters' depth: each texel of the map on unit 0 written as
// the depth of the fragment over it (the viewport is the map's size, texel for pixel).

uniform sampler2D albedoMap;

in vec2 texCoord;

void main() {
    gl_FragDepth = texelFetch(albedoMap, ivec2(gl_FragCoord.xy), 0).r;
}
