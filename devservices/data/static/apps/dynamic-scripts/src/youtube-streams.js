// Youtube:streams: the streams of one video, from the video service's stream list.
function execute(params) {
  var reply = Global.execute({
    name: "download",
    verb: "GET",
    url: "{{VIDEO_BASE}}youtube/streams/" + encodeURIComponent(params.videoId)
  });
  if (reply.status !== 200) {
    throw new Error("Youtube streams request failed with status " + reply.status);
  }
  var data = JSON.parse(reply.body);
  var items = [];
  for (var i = 0; i < data.streams.length; i++) {
    var s = data.streams[i];
    items.push({url: s.url, width: s.width, height: s.height, quality: s.quality, audioUrl: s.audioUrl || null});
  }
  return {videoItems: items};
}
