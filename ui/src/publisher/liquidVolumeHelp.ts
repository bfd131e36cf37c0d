import type { SetupField } from '../core/types';
import { PUBLISHER, shortAddress } from './publisherLinks';

function videoSentence(): string | null {
  const url = PUBLISHER.videoChannelUrl;
  if (url === null) return null;
  const channel = PUBLISHER.videoPlatform ? `my ${PUBLISHER.videoPlatform} channel` : 'my video channel';
  return `For more information, please watch the videos on ${channel}: ${shortAddress(url)}`;
}

/**
 * A setup field's help as the core writes it, and for the liquid volume the
 * sentence that leads to the publisher's videos. Without a channel address
 * in this build it ends with the core's sentences, rather than send the user
 * looking for a channel it cannot name.
 */
export function helpWithPublisher(field: SetupField, help: string): string {
  const video = field === 'initialLiquidMl' ? videoSentence() : null;
  return video === null ? help : `${help} ${video}`;
}
