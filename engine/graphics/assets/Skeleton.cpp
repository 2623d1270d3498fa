/*
 * Fills a skeleton from its file, clearing the old joints first so that a failed load leaves none.
 */
#include "engine/graphics/assets/Skeleton.h"

#include <utility>

#include "engine/graphics/assets/AssetFile.h"

bool Skeleton::Load(const std::string& file, Skeleton& skeleton) {
    skeleton.file = file;
    skeleton.joints.clear();

    SkeletonFileData data;
    if (!LoadAssetFile("Skeleton", file, ReadSkeletonFile, data)) return false;
    skeleton.joints = std::move(data.joints);
    return true;
}
