/*
 * Creates effects by name and runs them in the order added, each drawing from textures that
 * earlier ones published by name. A frame goes through ClearOutputs, RegisterFirstOutputs and Run;
 * Run itself does not clear the published list. While it runs, current trails one effect behind,
 * which is how an effect reaches its predecessor's picture.
 */
#include "engine/graphics/post/EffectChain.h"

#include <cstring>

#include "engine/graphics/post/BloomEffect.h"
#include "engine/graphics/post/Blur2DEffect.h"
#include "engine/graphics/post/BlurEffect.h"
#include "engine/graphics/post/HDREffect.h"
#include "engine/graphics/post/NoInputEffect.h"

namespace {

// Gives every effect class a creation function of one signature, which the factory table can
// store.
template <typename T>
OwnedObject<EffectRender> CreateEffectOf(const EffectDesc& desc) {
    return MakeObject<T>(desc);
}

}  // namespace

EffectChain::EffectChain() {
    RegisterFactory("NoInputEffect", CreateEffectOf<NoInputEffect>);
    RegisterFactory("BlurEffect", CreateEffectOf<BlurEffect>);
    RegisterFactory("HDREffect", CreateEffectOf<HDREffect>);
    RegisterFactory("Blur2DEffect", CreateEffectOf<Blur2DEffect>);
    RegisterFactory("BloomEffect", CreateEffectOf<BloomEffect>);
}

EffectChain::~EffectChain() {
    Clear();
}

void EffectChain::RegisterFactory(const std::string& name, EffectFactory factory) {
    // emplace leaves an existing entry alone, so the first registration of a name wins.
    factories.emplace(name, factory);
}

OwnedObject<EffectRender> EffectChain::CreateByName(const std::string& name, const EffectDesc& desc) const {
    auto found = factories.find(name);
    if (found == factories.end()) return nullptr;
    return found->second(desc);
}

EffectRender* EffectChain::AddEffect(const std::string& name, EffectDesc desc) {
    // Counted before the name is looked up, so an unknown name still uses up an id. Added effects
    // start at 1, as the first effect has id 0.
    count += 1;
    desc.id = count;
    desc.chain = this;
    OwnedObject<EffectRender> made = CreateByName(name, desc);
    if (made == nullptr) return nullptr;
    // Taken before the move, which empties made.
    EffectRender* effect = made.get();
    effects.push_back(std::move(made));
    // Room for every output at load: the map is refilled each frame.
    publishedOutputs.reserve(publishedOutputs.capacity() + effect->outputs.size());
    return effect;
}

void EffectChain::CreateFirstEffect(ShaderProgram* program) {
    EffectDesc desc;
    desc.id = 0;
    desc.width = 1280;
    desc.height = 720;
    desc.passCount = 1;
    desc.programs = {program};
    first = MakeObject<FirstEffect>(desc);
    publishedOutputs.reserve(publishedOutputs.capacity() + first->outputs.size());
    outputProgram = program;
    current = first.get();
}

void EffectChain::ClearOutputs() {
    publishedOutputs.clear();
}

void EffectChain::RegisterFirstOutputs() {
    BindDefaultFrameBuffer();
    if (first) Publish(*first);
}

void EffectChain::Run() {
    current = first.get();
    for (const OwnedObject<EffectRender>& effect : effects) {
        effect->BindInputs(*this);
        effect->Render();
        Publish(*effect);
        // Moved on after the effect has rendered, so during BindInputs it still names the one
        // before.
        current = effect.get();
    }
}

void EffectChain::BindInputTexture(const char* name) const {
    glBindTexture(GL_TEXTURE_2D, InputTexture(name));
}

GLuint EffectChain::InputTexture(const char* name) const {
    if (const PublishedOutput* output = FindOutput(name)) {
        return output->effect->GetAttachmentTexture(output->attachment);
    }
    // A name not published, such as "Last" when no effect publishes it, falls back to the current
    // effect's attachment 1, or to texture 0 without one.
    return current != nullptr ? current->GetAttachmentTexture(1) : 0;
}

// Unlike InputTexture this has no fallback: an unknown name gives 0.
GLuint EffectChain::FindOutputTexture(const char* name) const {
    const PublishedOutput* output = FindOutput(name);
    if (output == nullptr) return 0;
    return output->effect->GetAttachmentTexture(output->attachment);
}

void EffectChain::Clear() {
    // Emptied before the effects go, because its entries point into them.
    publishedOutputs.clear();
    effects.clear();
    first.reset();
    current = nullptr;
    count = 0;
}

void EffectChain::Publish(const EffectRender& effect) {
    for (const EffectOutput& output : effect.outputs) {
        // The first publisher of a name keeps it until the list is cleared.
        if (FindOutput(output.name.c_str()) != nullptr) continue;
        // Stores the name's address, not a copy, so an effect's outputs must not change while they
        // are published.
        publishedOutputs.push_back(PublishedOutput{&output.name, &effect, output.attachment});
    }
}

const EffectChain::PublishedOutput* EffectChain::FindOutput(const char* name) const {
    for (const PublishedOutput& output : publishedOutputs) {
        if (std::strcmp(output.name->c_str(), name) == 0) return &output;
    }
    return nullptr;
}
