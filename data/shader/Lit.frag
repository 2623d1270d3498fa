// Lit meshes: texture x instance colour under one directional light and up to five point lights,
// with Blinn-Phong specular and the emissive texture added. The directional light casts the shadow
// map's shadows on receivers. Writes the scene's three targets: colour, normal, emissive.
// With SKINNED defined (the "animated" program) the colour is "colorOverlay" and every instance
// receives light and shadows; otherwise "isReceiver" and "isLightReceiver" decide. With
// NO_POINT_LIGHTS defined (the variant the renderer uses while no point light is registered)
// the point-light loop is left out.

struct BaseLight {
    vec4 ambientColor;  // colour x intensity
    vec4 diffuseColor;  // colour x intensity
};

struct DirectionalLight {
    BaseLight base;
    vec3 direction;
};

struct PointLight {
    BaseLight base;
    vec3 position;
    vec3 attenuation;  // constant, linear, squared distance
};

const int kMaxPointLights = 5;

uniform DirectionalLight gDirLight;
uniform int gNumPointLights;
uniform PointLight gPointLights[kMaxPointLights];

uniform vec3 eye;
uniform vec4 specularColor;  // the highlight's colour
uniform float specularPower; // the highlight's strength
uniform float roughness;     // the highlight's spread: 0 sharp, 1 broad
uniform sampler2D shaderTexture;
uniform sampler2D shadowTexture;
uniform sampler2D emissiveMap;

#ifdef SKINNED
uniform vec4 colorOverlay;
#else
uniform vec4 color;
uniform int isReceiver;
uniform int isLightReceiver;
#endif

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;
in vec4 shadowCoord;

layout(location = 0) out vec4 outAlbedo;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outEmissive;

vec4 InstanceColor() {
#ifdef SKINNED
    return colorOverlay;
#else
    return color;
#endif
}

bool ReceivesShadow() {
#ifdef SKINNED
    return true;
#else
    return isReceiver != 0;
#endif
}

bool ReceivesLight() {
#ifdef SKINNED
    return true;
#else
    return isLightReceiver != 0;
#endif
}

float SpecularExponent() {
    float r = clamp(roughness, 0.05, 1.0);
    return clamp(2.0 / (r * r) - 2.0, 1.0, 256.0);
}

// 1 lit, 0 in shadow: a 3 x 3 percentage-closer compare against the light's depth map. Points
// outside the map are lit (its border reads depth 0).
float ShadowFactor(float bias) {
    vec3 p = shadowCoord.xyz / shadowCoord.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(shadowTexture, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            float depth = texture(shadowTexture, p.xy + vec2(x, y) * texel).r;
            lit += (p.z - bias > depth) ? 0.0 : 1.0;
        }
    }
    return lit / 9.0;
}

// Adds one light's share: `diffuse` multiplies the surface colour, `specular` is added to it.
void AddLight(BaseLight light, vec3 toLight, vec3 normal, vec3 toEye, float shadow, float strength,
              inout vec3 diffuse, inout vec3 specular) {
    float facing = max(dot(normal, toLight), 0.0);
    diffuse += (light.ambientColor.rgb + light.diffuseColor.rgb * facing * shadow) * strength;
    if (facing > 0.0) {
        vec3 halfway = normalize(toLight + toEye);
        float shine = pow(max(dot(normal, halfway), 0.0), SpecularExponent());
        specular += light.diffuseColor.rgb * specularColor.rgb * (specularPower * shine * shadow * strength);
    }
}

void main() {
    vec4 surface = texture(shaderTexture, texCoord) * InstanceColor();
    vec3 emissive = texture(emissiveMap, texCoord).rgb;

    float normalLength = length(worldNormal);
    vec3 normal = normalLength > 1e-6 ? worldNormal / normalLength : vec3(0.0, 1.0, 0.0);

    vec3 colour = surface.rgb;
    if (ReceivesLight()) {
        vec3 toEye = normalize(eye - worldPosition);
        vec3 diffuse = vec3(0.0);
        vec3 specular = vec3(0.0);

        vec3 toSun = normalize(-gDirLight.direction);
        float shadow = 1.0;
        if (ReceivesShadow()) {
            float bias = max(0.004 * (1.0 - dot(normal, toSun)), 0.001);
            shadow = ShadowFactor(bias);
        }
        AddLight(gDirLight.base, toSun, normal, toEye, shadow, 1.0, diffuse, specular);

#ifndef NO_POINT_LIGHTS
        int count = clamp(gNumPointLights, 0, kMaxPointLights);
        for (int i = 0; i < count; ++i) {
            vec3 offset = gPointLights[i].position - worldPosition;
            float distance = length(offset);
            vec3 toLight = distance > 1e-6 ? offset / distance : normal;
            vec3 k = gPointLights[i].attenuation;
            float attenuation = max(k.x + k.y * distance + k.z * distance * distance, 1e-4);
            AddLight(gPointLights[i].base, toLight, normal, toEye, 1.0, 1.0 / attenuation, diffuse, specular);
        }
#endif
        colour = surface.rgb * diffuse + specular;
    }

    outAlbedo = vec4(colour + emissive, surface.a);
    outNormal = vec4(normal * 0.5 + 0.5, surface.a);
    outEmissive = vec4(emissive, surface.a);
}
