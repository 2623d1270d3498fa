#pragma once
// OutputFile: the binary output stream that each of Qelport's file writers owns. The constructor
// creates the file (or truncates it), the destructor closes it. Finish closes it at once and
// tells whether every byte reached the file; a file that failed part-way is removed, so no
// short file is left behind for the engine to trip over.

#include <fstream>
#include <string>

class OutputFile {
public:
    explicit OutputFile(const std::string& fileName);

    // False, with the reason in `error`, when the file could not be created.
    bool IsOpen(std::string& error) const;
    std::ostream& Stream() { return stream_; }
    // Closes the file. `written` says whether the caller's writes succeeded; when they did not,
    // or the close fails, the file is removed and false returned (`error` set if still empty).
    bool Finish(bool written, std::string& error);

private:
    std::string fileName_;
    std::ofstream stream_;
    std::string openError_;
};
