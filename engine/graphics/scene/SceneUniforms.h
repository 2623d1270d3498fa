#pragma once
// Uniform uploads of the scene passes to the current program. Each skips a location of -1 (a
// uniform the linked program does not have).

#include <GL/glew.h>

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

inline void UploadMat4(GLint location, const glm::mat4& value) {
    if (location != -1) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
inline void UploadMat3(GLint location, const glm::mat3& value) {
    if (location != -1) glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
// The whole palette; a shader array shorter than the palette ignores the matrices past its end.
inline void UploadMat4Array(GLint location, const std::vector<glm::mat4>& values) {
    if (location != -1 && !values.empty()) {
        glUniformMatrix4fv(location, static_cast<GLsizei>(values.size()), GL_FALSE, glm::value_ptr(values[0]));
    }
}
inline void UploadVec4(GLint location, const glm::vec4& value) {
    if (location != -1) glUniform4f(location, value.x, value.y, value.z, value.w);
}
inline void UploadVec3(GLint location, const glm::vec3& value) {
    if (location != -1) glUniform3f(location, value.x, value.y, value.z);
}
inline void UploadFloat(GLint location, float value) {
    if (location != -1) glUniform1f(location, value);
}
inline void UploadInt(GLint location, GLint value) {
    if (location != -1) glUniform1i(location, value);
}
