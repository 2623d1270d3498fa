#pragma once
// The renderer's post-processing pipeline. It owns the first effect (the scene target the renderer
// draws into every frame) and a list of effects that run in order, each reading "Last" (the
// previous result) and named outputs of earlier effects and writing its own target. After a run
// the renderer shows the current effect's result through the output program.
//
// Every frame, in this order: ClearOutputs; bind and clear the first effect's target; the scene
// passes; RegisterFirstOutputs; Run; then the renderer draws the current effect's first colour
// texture with the output program.

#include <map>
#include <string>
#include <vector>

#include "engine/graphics/post/EffectRender.h"
#include "engine/graphics/post/FirstEffect.h"
#include "engine/memory/MemoryManager.h"

class ShaderProgram;

using EffectFactory = OwnedObject<EffectRender> (*)(const EffectDesc& desc);

class EffectChain {
public:
    // Registers the factories of the effects that can be made by name.
    EffectChain();
    ~EffectChain();
    EffectChain(const EffectChain&) = delete;
    EffectChain& operator=(const EffectChain&) = delete;

    // Enters a factory under a name; a name already registered keeps its factory.
    void RegisterFactory(const std::string& name, EffectFactory factory);
    // A new effect from the named factory, or null for an unknown name.
    OwnedObject<EffectRender> CreateByName(const std::string& name, const EffectDesc& desc) const;
    // Counts the effect (even an unknown name advances the count), gives the description the new
    // count as its id and this chain, and appends the new effect. Null for an unknown name.
    EffectRender* AddEffect(const std::string& name, EffectDesc desc);
    // Makes the first effect (1280x720, id 0) and keeps the output program.
    void CreateFirstEffect(ShaderProgram* program);

    // Empties the output map (the renderer does this at the start of every frame).
    void ClearOutputs();
    // Binds the default framebuffer and back buffer, then publishes the first effect's outputs.
    void RegisterFirstOutputs();
    // Runs every effect in order; current ends at the last one.
    void Run();
    // Binds InputTexture(name) on the active unit.
    void BindInputTexture(const char* name) const;
    // The named output's texture; any name not published ("Last") gives the current effect's
    // first colour texture (0 with no current effect).
    GLuint InputTexture(const char* name) const;

    // Deletes every effect and the first effect; numbering starts again at 1.
    void Clear();

    FirstEffect* GetFirstEffect() const { return first.get(); }
    EffectRender* GetCurrentEffect() const { return current; }
    ShaderProgram* GetOutputProgram() const { return outputProgram; }
    const std::vector<OwnedObject<EffectRender>>& GetEffects() const { return effects; }
    int32_t GetCount() const { return count; }
    // The texture a published name resolves to, 0 when the name is not published.
    GLuint FindOutputTexture(const char* name) const;

private:
    // One published output. The name points into its effect's output list, which lives as long
    // as the effect: the map is rebuilt every frame without allocating.
    struct PublishedOutput {
        const std::string* name;
        const EffectRender* effect;
        int32_t attachment;
    };

    void Publish(const EffectRender& effect);
    const PublishedOutput* FindOutput(const char* name) const;

    std::map<std::string, EffectFactory> factories;
    std::vector<OwnedObject<EffectRender>> effects;
    std::vector<PublishedOutput> publishedOutputs;  // first entry of a name wins
    OwnedObject<FirstEffect> first;
    EffectRender* current = nullptr;
    ShaderProgram* outputProgram = nullptr;  // not owned
    int32_t count = 0;
};
