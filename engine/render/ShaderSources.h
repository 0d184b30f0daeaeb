#pragma once
// Shader bodies. They stay inside what GLSL ES 3.00 accepts (explicit
// attribute locations, `texture`, no integer-sized arrays of samplers).
namespace engine::render::shaders {

extern const char* const kLitVertex;
extern const char* const kLitShading;  // goes before either lit fragment body
extern const char* const kLitFragment;
extern const char* const kSphereVertex;
extern const char* const kSphereFragment;
extern const char* const kSphereDepthFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kOutlineVertex;
extern const char* const kFlatFragment;
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace engine::render::shaders
