import { PUBLISHER, shortAddress } from './publisherLinks';

const LIQUID_VOLUME_BASICS =
  'Only important for liquid tapering. The total amount of liquid for the amount of active ingredient you consume a day.';

function videoSentence(): string | null {
  const url = PUBLISHER.videoChannelUrl;
  if (url === null) return null;
  const channel = PUBLISHER.videoPlatform ? `my ${PUBLISHER.videoPlatform} channel` : 'my video channel';
  return `For more information, please watch the videos on ${channel}: ${shortAddress(url)}`;
}

/**
 * Help text of the setup panel's liquid-volume field. Without a channel
 * address in this build it ends after the second sentence, rather than send
 * the user looking for a channel it cannot name.
 */
export const LIQUID_VOLUME_HELP_TEXT: string = [LIQUID_VOLUME_BASICS, videoSentence()]
  .filter((part): part is string => part !== null)
  .join(' ');
