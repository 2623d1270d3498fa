/*
 * Wraps the joints in a SkeletonFileData and streams them out, leaving Finish to decide the final
 * result.
 */
#include "tools/exporter/SkeletonWriter.h"

bool SkeletonWriter::Write(const std::vector<Joint>& joints, std::string& error) {
    if (!file_.IsOpen(error)) return false;
    SkeletonFileData skeleton;
    skeleton.joints = joints;
    const bool written = WriteSkeletonFile(file_.Stream(), skeleton, error);
    return file_.Finish(written, error);
}
