// Vimeo:search: a page of Vimeo's search results for the query as video items.
function toItem(video) {
  return {
    type: "vimeo",
    id: String(video.id),
    title: video.title,
    icon: video.thumbnail,
    description: video.description,
    duration: video.duration * 1000,
    viewCount: video.plays,
    isPanoramic: video.spherical === true
  };
}

function execute(params) {
  var reply = Global.execute({
    name: "download",
    verb: "GET",
    url: "{{VIDEO_BASE}}vimeo/search?q=" + encodeURIComponent(params.query) +
         "&skip=" + params.skip + "&limit=" + params.limit
  });
  if (reply.status !== 200) {
    throw new Error("Vimeo search request failed with status " + reply.status);
  }
  return {remoteVideoItems: JSON.parse(reply.body).videos.map(toItem)};
}
