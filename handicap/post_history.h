// What the Post factor knows of past races: per track, distance and post,
// how many dogs started from that post and how many of them won. The
// handicapper takes it as a value; the command passes an empty one until
// it has results to fill it from, and every post then rates 50.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace quendal::handicap {

struct PostRecord {
    int starts = 0;
    int wins = 0;
};

class PostHistory {
public:
    // Counts starts and wins from a post: the track by its initials (any
    // letter case), the distance by its length as TRACK.REC lists it.
    void add(std::string_view track, int distanceLength, int post, PostRecord record);

    // The post's record, and the whole field's (every post together), at a
    // track and distance.
    PostRecord post(std::string_view track, int distanceLength, int post) const;
    PostRecord field(std::string_view track, int distanceLength) const;

    bool empty() const { return posts_.empty(); }

private:
    static std::string key(std::string_view track);
    std::map<std::tuple<std::string, int, int>, PostRecord> posts_;
};

}  // namespace quendal::handicap
